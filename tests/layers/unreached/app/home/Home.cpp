// Reached through its header.
#include "app/home/Home.h"
