/*
 * Checks how the bundle answers for versions and image files, and that the device identifier
 * outlasts the data root. Bundle and Device are shared objects, so a test that points one at
 * another path keeps the old path and puts it back at its end. The image files hold one letter
 * each, as the lookups are compared by path alone.
 */
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Paths.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::Bundle;
using platform::Device;

TEST(Bundle, VersionsComeFromTheBuild) {
    const auto& bundle = Bundle::mainBundle();
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), ILANYI_TEST_BUNDLE_VERSION);
    EXPECT_FALSE(bundle.version().empty());
    EXPECT_FALSE(bundle.shortVersion().empty());
    // An unknown key gives no value rather than an empty string.
    EXPECT_FALSE(bundle.objectForInfoDictionaryKey("NoSuchKey").has_value());
}

TEST(Bundle, ImagesPreferTheirDoubleSizeFile) {
    const auto dir = platform::Paths::home() / "resources";
    fs::create_directories(dir);
    for (const char* file :
         {"loginBtn.png", "loginBtn@2x.png", "top7.png", "001.gif", "defaultHeader@2x.png"})
        std::ofstream(dir / file) << "x";
    auto& bundle = Bundle::mainBundle();
    const auto previous = bundle.resourcePath();
    bundle.setResourcePath(dir);
    struct Case {
        const char* name;
        std::optional<fs::path> found;
    };
    // The @2x file wins over the plain one, with or without the extension in the name; top7.png
    // has no such file and falls back to itself. A name that already ends in @2x is not doubled.
    // The path with ".." finds nothing, although it would lead to an existing file.
    const Case cases[] = {
        {"loginBtn.png", dir / "loginBtn@2x.png"},
        {"loginBtn", dir / "loginBtn@2x.png"},
        {"top7.png", dir / "top7.png"},
        {"001.gif", dir / "001.gif"},
        {"defaultHeader@2x", dir / "defaultHeader@2x.png"},
        {"missing.png", std::nullopt},
        {"../resources/top7.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bundle.pathForImage(c.name), c.found) << c.name;
    EXPECT_EQ(bundle.pathForResource("top7", "png"), dir / "top7.png");
    bundle.setResourcePath(previous);
}

TEST(Device, IdentifierSurvivesLosingTheDataRoot) {
    auto& device = Device::current();
    const auto previous = device.identifierFile();
    const test::TemporaryFolder outside;
    // The file lies in a folder of its own, so removing the home below does not touch it.
    const auto file = outside.path() / "device-identifier";
    const test::TemporaryHome home;
    device.setIdentifierFile(file);

    const std::string id = device.identifier();
    // An upper-case version 4 UUID.
    ASSERT_EQ(id.size(), 36u) << id;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Dashes at these four places split the 36 characters into groups of 8, 4, 4, 4 and 12.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // isxdigit also accepts a to f in lower case, so islower has to rule them out.
        EXPECT_TRUE(dash ? id[i] == '-' : std::isxdigit(id[i]) && !std::islower(id[i])) << id;
    }
    EXPECT_EQ(id[14], '4') << id;
    // A reinstall removes the data root; the identifier lives elsewhere and stays.
    fs::remove_all(platform::Paths::home());
    device.setIdentifierFile(file);
    EXPECT_EQ(device.identifier(), id);
    // The file ends with a newline that identifier() does not return.
    EXPECT_EQ(platform::readFile(file).value_or(""), id + "\n");

    // A stored identifier is used as it is.
    const std::string stored = "11111111-2222-4333-8444-555555555555";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the identifier is read.
    std::ofstream(file) << stored;
    device.setIdentifierFile(file);
    EXPECT_EQ(device.identifier(), stored);

    device.setIdentifierFile(previous);
    EXPECT_FALSE(device.name().empty());
    EXPECT_FALSE(device.systemVersion().empty());
    EXPECT_FALSE(device.model().empty());
    EXPECT_TRUE(device.carrierCountryCode().empty());
}
