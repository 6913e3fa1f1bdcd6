#pragma once

#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <optional>

namespace test {

// While it lives, the data root (platform::Paths) is a folder of the running test's; the data
// root before comes back when it goes, so a test that moves it, or removes it, leaves the tests
// after it theirs.
class TemporaryHome final {
public:
    // A fresh folder.
    TemporaryHome();
    // A folder the test made (with the permissions it chose).
    explicit TemporaryHome(const std::filesystem::path& home);
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return m_home; }

private:
    std::optional<TemporaryFolder> m_folder;
    std::filesystem::path m_home;
    std::filesystem::path m_before;
};

} // namespace test
