/*
 * Keeps the example settings file and the README in step with the settings the app knows. Both
 * tests take the keys from the JSON of a default Configuration, so a key added there fails them
 * until the example and the README have it too.
 */
#include "platform/Configuration.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Collects top-level names only; the set drops their order.
std::set<std::string> keysOf(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& item : object.items())
        keys.insert(item.key());
    return keys;
}

// Every key the app reads, as its settings write them.
std::set<std::string> keysTheAppReads() {
    return keysOf(platform::Configuration().toJson());
}

TEST(SettingsExample, HasEveryKeyTheAppReadsAndLoads) {
    const fs::path example = fs::path(ILANYI_SOURCE_DIR) / "ilanyi" / "settings.example.json";
    const auto text = platform::readFile(example);
    ASSERT_TRUE(text) << example;
    // Equality works both ways: a key missing from the example fails, and so does a leftover one.
    EXPECT_EQ(keysOf(nlohmann::json::parse(*text)), keysTheAppReads());
    std::string error;
    const auto settings = platform::Configuration::load(example, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->mainServiceBase(), "http://app.lanyi.example:8081/corvane");
    EXPECT_EQ(settings->paymentSigningKeyFile, example.parent_path() / "payment-signing.key")
        << "a relative path is taken from the settings file's folder";
}

TEST(SettingsExample, TheReadmeReferenceHasARowForEveryKey) {
    const auto readme = platform::readFile(fs::path(ILANYI_SOURCE_DIR) / "README.md");
    ASSERT_TRUE(readme);
    // The key in backquotes must fill the first cell of a row that starts a line.
    for (const auto& key : keysTheAppReads())
        EXPECT_NE(readme->find("\n| `" + key + "` |"), std::string::npos) << key;
}

} // namespace
