#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Paths, FoldersLieUnderTheHome) {
    const fs::path home = fs::temp_directory_path() / "ilanyi-paths-test";
    platform::Paths::setHome(home);
    EXPECT_EQ(platform::Paths::documents(), home / "Documents");
    EXPECT_EQ(platform::Paths::caches(), home / "Library/Caches");
}

TEST(Paths, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    const fs::path dir = fs::temp_directory_path() / "ilanyi-atomic-test";
    fs::remove_all(dir);
    const fs::path file = dir / "sub/a.txt";
    ASSERT_TRUE(platform::writeFileAtomically(file, "first, longer text"));
    ASSERT_TRUE(platform::writeFileAtomically(file, "second"));
    EXPECT_EQ(platform::readFile(file).value_or(""), "second");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir / "sub"))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(platform::readFile(dir / "missing").has_value());
    fs::remove_all(dir);
}
