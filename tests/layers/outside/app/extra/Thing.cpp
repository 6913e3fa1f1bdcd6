// A folder no layer names.
#include "platform/Log.h"
