#pragma once

namespace platform {
class Preferences;
} // namespace platform

namespace test {

// The app's preferences with nothing in them: the store's file removed and read again.
platform::Preferences& freshPreferences();

} // namespace test
