#pragma once

// The card module reaches into the app.
#include "app/model/CardInfo.h"
