// The platform's core reaches up into its views.
#include "platform/ui/View.h"
