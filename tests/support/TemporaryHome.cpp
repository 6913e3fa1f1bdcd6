/*
 * Swaps the process-wide data root for the object's lifetime, remembering the earlier one before
 * setting its own.
 */
#include "tests/support/TemporaryHome.h"

#include "platform/Paths.h"

namespace test {

TemporaryHome::TemporaryHome() : m_before(platform::Paths::home()) {
    m_folder.emplace();
    m_home = m_folder->path();
    platform::Paths::setHome(m_home);
}

TemporaryHome::TemporaryHome(const std::filesystem::path& home)
    : m_home(home), m_before(platform::Paths::home()) {
    platform::Paths::setHome(m_home);
}

TemporaryHome::~TemporaryHome() {
    // Runs before m_folder is destroyed, so the root has moved back by the time a folder made here
    // is deleted.
    platform::Paths::setHome(m_before);
}

} // namespace test
