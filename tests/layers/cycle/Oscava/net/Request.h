#pragma once

// The request layer and the entry include each other.
#include "Oscava/entry/Entry.h"
