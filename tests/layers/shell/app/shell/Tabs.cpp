// The shell includes a feature instead of making its tab root by class name.
#include "app/home/Home.h"
