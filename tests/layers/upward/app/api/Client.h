#pragma once

// The API client reaches up into the app's views.
#include "app/ui/Dialog.h"
