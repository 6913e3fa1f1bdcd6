/*
 * Checks where the app's folders lie, how whole files are replaced, which permissions end up on
 * disk and how a file is moved aside. The tests work on real files under temporary folders or
 * homes and inspect the results through the file system.
 */
#include "platform/Paths.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

TEST(Paths, FoldersLieUnderTheHome) {
    const test::TemporaryHome home;
    EXPECT_EQ(platform::Paths::documents(), home.path() / "Documents");
    EXPECT_EQ(platform::Paths::caches(), home.path() / "Library/Caches");
}

TEST(Paths, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    const test::TemporaryFolder folder;
    const fs::path dir = folder.path();
    const fs::path file = dir / "sub/a.txt";
    // The first write also has to create the missing sub folder. Its text is longer than the
    // second, so a write that did not truncate would leave a visible tail.
    ASSERT_TRUE(platform::writeFileAtomically(file, "first, longer text"));
    ASSERT_TRUE(platform::writeFileAtomically(file, "second"));
    EXPECT_EQ(platform::readFile(file).value_or(""), "second");
    // A count of 1 leaves room for a.txt alone, so a leftover temporary under whatever name would
    // be noticed.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir / "sub"))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(platform::readFile(dir / "missing").has_value());
}

TEST(Paths, TheDataRootAndWhatIsWrittenUnderItAreTheOwnersAlone) {
    const test::TemporaryFolder folder;
    const fs::path home = folder.path() / "home";
    fs::create_directories(home);
    // The folder starts at 0775, so the 0700 expected below can only come from setting up the data
    // root.
    fs::permissions(home, fs::perms::all & ~fs::perms::others_write);
    const test::TemporaryHome dataRoot(home);

    // The app's own writers, and any other (a database, a cache) writing plainly.
    ASSERT_TRUE(platform::writeFileAtomically(platform::Paths::preferences() / "p.json", "{}"));
    fs::create_directories(platform::Paths::caches() / "images");
    std::ofstream(platform::Paths::caches() / "images/a.png") << "png";
    std::ofstream(platform::Paths::documents() / "chat.db") << "db";

    const auto mode = [](const fs::path& path) {
        struct stat info {};
        // The mask keeps the setuid, setgid and sticky bits along with the permissions. A failed
        // stat gives 0xFFFF, which lies above 07777 and so can never equal an expected mode.
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
    };
    EXPECT_EQ(mode(home), 0700u);
    for (const auto& entry : fs::recursive_directory_iterator(home))
        EXPECT_EQ(mode(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
}

TEST(Paths, AFileMovedAsideKeepsItsBytesUnderANameWithTheTime) {
    const test::TemporaryFolder folder;
    const fs::path dir = folder.path();
    std::vector<fs::path> kept;
    // Two rounds in quick succession usually fall within one second, where the time alone would
    // give both files the same name.
    for (const char* bytes : {"{broken", "[1"}) {
        std::ofstream(dir / "store.json") << bytes;
        const auto aside = platform::moveAside(dir / "store.json");
        ASSERT_TRUE(aside);
        EXPECT_FALSE(fs::exists(dir / "store.json"));
        EXPECT_EQ(platform::readFile(*aside), bytes);
        kept.push_back(aside->filename());
    }
    // "store.json.broken-yyyyMMdd-HHmmss", then the same with a number when the second is taken
    const std::regex name(R"(store\.json\.broken-\d{8}-\d{6}(-\d+)?)");
    for (const auto& file : kept)
        EXPECT_TRUE(std::regex_match(file.string(), name)) << file;
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_FALSE(platform::moveAside(dir / "missing.json"));
}
