#pragma once

#include "Oscava/net/Request.h"
