/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction;
 * if it can't be made, the test fails and the path stays empty.
 */
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace test {

TemporaryFolder::TemporaryFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("ilanyi-" + std::string(test ? test->name() : "test") + ".XXXXXX"))
                              .string();
    // mkdtemp writes the final name over the X's in pattern, so pattern is the real path
    // afterwards.
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
    else
        ADD_FAILURE() << "no temporary folder " << pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

} // namespace test
