#pragma once

// The faces reach into the chat service, which the forum does not link.
#include "UI/IM/service/Message.h"
