#pragma once

// Two folders of one layer that may not include each other.
#include "app/state/Setting.h"
