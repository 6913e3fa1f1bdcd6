#pragma once

// A feature that includes a chat screen instead of opening it by name.
#include "UI/IM/screens/Chat.h"
