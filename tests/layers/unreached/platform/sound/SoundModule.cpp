// Loaded by name at run time.
#include "platform/sound/Device.h"
