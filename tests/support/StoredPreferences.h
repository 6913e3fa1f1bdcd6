#pragma once

#include "platform/Preferences.h"

namespace test {

// The app's preferences, as the code under test stores them.
inline platform::Preferences& store() {
    return platform::Preferences::standard();
}

} // namespace test
