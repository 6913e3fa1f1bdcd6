/*
 * Checks the preferences store against a real file in a temporary folder: values go in through one
 * store object and are read back through another on the same file, which stands for a restart.
 * Further tests cover the conversions of the typed readers, the recovery from an unreadable file
 * and writes from several threads. A setter is expected to have reached the file by the time it
 * returns, as several tests read the file without calling synchronize first.
 */
#include "platform/Preferences.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // The Preferences folder is not created by the fixture, so in a fresh folder the store has to
    // make it before it can write.
    fs::path file() const { return m_dir / "Preferences/preferences.json"; }

    test::TemporaryFolder m_folder;
    // Initialised from m_folder, so it has to stay declared after it.
    const fs::path m_dir = m_folder.path();
};

TEST_F(PreferencesTest, EveryKindSurvivesARestart) {
    const std::vector<std::pair<std::string, json>> values = {
        {"text", "岚医"},
        {"flag", true},
        {"number", 42},
        {"real", 2.5},
        {"dict", json{{"userId", "7"}, {"name", "张三"}}},
        {"list", json::array({1, "two", json::object()})},
    };
    {
        // The inner scope destroys this store before the next one opens the file, so the values
        // below cannot come from its memory.
        Preferences prefs(file());
        for (const auto& [key, value] : values)
            prefs.setObject(key, value);
        prefs.setObject("gone", "soon");
        prefs.removeObjectForKey("gone");
        EXPECT_TRUE(prefs.synchronize());
    }
    Preferences restarted(file());
    for (const auto& [key, value] : values)
        EXPECT_EQ(restarted.objectForKey(key), value) << key;
    EXPECT_FALSE(restarted.objectForKey("gone").has_value());

    // reload() drops what is in memory and reads the file again.
    Preferences other(file());
    other.setString("text", "changed");
    // Until here the store may answer from what it loaded earlier; the other store's change
    // reaches it through the file.
    restarted.reload();
    EXPECT_EQ(restarted.stringForKey("text"), "changed");
}

TEST_F(PreferencesTest, TypedReadersConvertLikeThePlatformStore) {
    struct Case {
        json stored;
        std::optional<std::string> text;
        bool flag;
        long long integer;
    };
    // Text is read as a leading number after any spaces: "  42abc" gives 42 and "-007" gives -7.
    // "YES" and "true" count as true although their number is 0. Real numbers lose their fraction,
    // so 2.75 gives 2, and 1e300 is held at the largest long long. Booleans have no text form but
    // do read as 1 or 0.
    const std::vector<Case> cases = {
        {"hello", "hello", false, 0},
        {"YES", "YES", true, 0},
        {"true", "true", true, 0},
        {"NO", "NO", false, 0},
        {"false", "false", false, 0},
        {" 2", " 2", true, 2},
        {"00", "00", false, 0},
        {"  42abc", "  42abc", true, 42},
        {"-007", "-007", true, -7},
        {"0", "0", false, 0},
        {"", "", false, 0},
        {17, "17", true, 17},
        {0, "0", false, 0},
        {2.75, "2.75", true, 2},
        {true, std::nullopt, true, 1},
        {false, std::nullopt, false, 0},
        {json::object(), std::nullopt, false, 0},
        {json::array({1}), std::nullopt, false, 0},
        {nullptr, std::nullopt, false, 0},
        {1e300, "1e+300", true, std::numeric_limits<long long>::max()},
    };
    Preferences prefs(file());
    for (const auto& c : cases) {
        prefs.setObject("k", c.stored);
        EXPECT_EQ(prefs.stringForKey("k"), c.text) << c.stored;
        EXPECT_EQ(prefs.boolForKey("k"), c.flag) << c.stored;
        // The static conversion has to agree with the reader that goes through the store.
        EXPECT_EQ(Preferences::boolValue(c.stored), c.flag) << c.stored;
        EXPECT_EQ(prefs.integerForKey("k"), c.integer) << c.stored;
    }
    EXPECT_FALSE(prefs.stringForKey("missing").has_value());
    EXPECT_FALSE(prefs.boolForKey("missing"));
    EXPECT_EQ(prefs.integerForKey("missing"), 0);
}

// A file that does not hold a store (cut short, another kind, empty) is kept aside and logged;
// the store starts empty and writes a whole new file, leaving no temporary behind.
TEST_F(PreferencesTest, ABrokenFileIsKeptAsideAndReplacedByANewStore) {
    // The second text breaks off inside the value of "a"; nothing of it may be salvaged, so "a"
    // must read as absent. The third is valid JSON but an array, not an object.
    for (const std::string broken : {"{not json", "{\"a\":\"kept", "[1,2,3]", ""}) {
        SCOPED_TRACE(broken);
        // Clears the file kept aside by the previous case, so that exactly one other file is
        // expected each time.
        fs::remove_all(m_dir);
        fs::create_directories(file().parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the store opens it.
        std::ofstream(file()) << broken;
        Preferences prefs(file());
        EXPECT_FALSE(prefs.objectForKey("a").has_value());
        prefs.setString("a", "b");
        EXPECT_EQ(json::parse(std::ifstream(file())), (json{{"a", "b"}}));

        std::vector<fs::path> others;
        for (const auto& e : fs::directory_iterator(file().parent_path()))
            if (e.path() != file())
                others.push_back(e.path());
        ASSERT_EQ(others.size(), 1u) << "the broken file, and no temporary";
        EXPECT_EQ(others[0].filename().string().rfind("preferences.json.broken-", 0), 0u);
        EXPECT_EQ(platform::readFile(others[0]), broken);
        const auto log = platform::readFile(platform::Log::file()).value_or("");
        EXPECT_NE(log.find("kept as " + others[0].string()), std::string::npos);
    }
}

TEST_F(PreferencesTest, ConcurrentWritersLoseNothing) {
    Preferences prefs(file());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&prefs, t] {
            for (int i = 0; i < 50; ++i) {
                const auto key = "t" + std::to_string(t) + "-" + std::to_string(i);
                prefs.setInteger(key, i);
                // Each thread writes keys of its own, so it must read back its own value whatever
                // the others write meanwhile.
                EXPECT_EQ(prefs.integerForKey(key), i);
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Read from the file, so a write that was overwritten by another thread's older copy shows up:
    // a lost key reads as 0 instead of, say, 37.
    Preferences restarted(file());
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(restarted.integerForKey("t" + std::to_string(t) + "-" + std::to_string(i)),
                      i);
}

} // namespace
