#pragma once

// A record that reaches up into the API client.
#include "app/api/Client.h"
