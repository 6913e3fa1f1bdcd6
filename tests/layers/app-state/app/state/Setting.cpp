// The app's state patterns a view.
#include "platform/ui/View.h"
