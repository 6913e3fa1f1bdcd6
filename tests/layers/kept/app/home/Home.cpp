// A screen uses what the app keeps only for its tests.
#include "PXLibrary/standalone/PXTestData.h"
