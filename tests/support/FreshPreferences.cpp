/*
 * Empties the shared preferences; the file must go before reload(), which would otherwise bring
 * the old values back.
 */
#include "tests/support/FreshPreferences.h"

#include "platform/Preferences.h"

#include <filesystem>

namespace test {

platform::Preferences& freshPreferences() {
    auto& store = platform::Preferences::standard();
    std::filesystem::remove(store.file());
    store.reload();
    return store;
}

} // namespace test
