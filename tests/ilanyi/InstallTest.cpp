#include "tests/support/CommandRun.h"
#include "tests/support/HttpStandin.h"

#include "platform/Configuration.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// To the home screen, then to the about page, which shows a text of the settings file.
const char* const kCopyright = "岚川医科大学（安装）";
// The closing quit lets the program end by itself, so the test gets an exit code. kCopyright is a
// constant pointer, set before this string is built at start-up.
const std::string kToTheHomeScreen = std::string("wait @mainTabSegment\n"
                                                 "expect \"爱·岚医\"\n"
                                                 "tab 3\n"
                                                 "tap \"关于\"\n"
                                                 "wait \"") +
                                     kCopyright + "\"\nquit\n";

TEST(Install, TheInstalledAppStartsFromItsPrefixToTheHomeScreen) {
    const fs::path dir = platform::Paths::home() / "install";
    const fs::path prefix = dir / "prefix";
    // The install step copies a finished build and compiles nothing, so the build folder must be
    // complete before this test runs.
    const auto install = test::CommandRun::of(test::shellQuoted(ILANYI_CMAKE) + " --install " +
                                                  test::shellQuoted(ILANYI_BUILD_DIR) +
                                                  " --prefix " + test::shellQuoted(prefix.string()),
                                              dir);
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

    for (const char* file :
         {"bin/ilanyi", "lib/ilanyi/libplatform_audio.so", "lib/ilanyi/libplatform_sqlite.so",
          "lib/ilanyi/libplatform_http.so", "lib/ilanyi/libplatform_websocket.so",
          "lib/ilanyi/libplatform_keychain.so", "share/ilanyi/resources/bg@2x.png",
          "share/ilanyi/resources/_expression_cn.json",
          "share/applications/cn.edu.lanyi.ilanyi.desktop",
          "share/icons/hicolor/256x256/apps/cn.edu.lanyi.ilanyi.png"}) {
        // Expected rather than asserted, so one run names each missing file.
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    EXPECT_FALSE(fs::exists(prefix / "share/ilanyi/resources/icons")) << "the icon goes apart";

    const auto validate = test::CommandRun::of(
        "desktop-file-validate " +
            test::shellQuoted((prefix / "share/applications/cn.edu.lanyi.ilanyi.desktop").string()),
        dir);
    EXPECT_EQ(validate.exitCode, 0) << "desktop-file-validate (desktop-file-utils, scripts/setup)";
    // Warnings fail the test too, even when the validator exits with 0.
    EXPECT_EQ(validate.out + validate.err, "");

    // Settings that point every service at one stand-in; the data root is new.
    test::HttpStandin standin;
    platform::Configuration settings;
    settings.mainPort = settings.forumPort = settings.cardPort = settings.chatPort =
        settings.chatMediaPort = standin.port();
    // The script waits for this text, so reaching its end shows that the program read this
    // settings file.
    settings.aboutCopyright = kCopyright;
    ASSERT_TRUE(platform::writeFileAtomically(dir / "settings.json", settings.toJson().dump(2)));
    ASSERT_TRUE(platform::writeFileAtomically(dir / "home.txt", kToTheHomeScreen));
    // Started from elsewhere, with nothing in the environment that names the build's files.
    const auto run = test::CommandRun::of(
        "cd / && env -u ILANYI_RESOURCES -u ILANYI_WEB_MODULE -u ILANYI_AUDIO_MODULE "
        "-u ILANYI_SQLITE_MODULE -u ILANYI_HTTP_MODULE -u ILANYI_WEBSOCKET_MODULE -u "
        "ILANYI_KEYCHAIN_MODULE "
        "QT_QPA_PLATFORM=offscreen " +
            test::shellQuoted((prefix / "bin/ilanyi").string()) + " --config " +
            test::shellQuoted((dir / "settings.json").string()) + " --home " +
            test::shellQuoted((dir / "home").string()) + " --drive " +
            test::shellQuoted((dir / "home.txt").string()),
        dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The exit code alone would not tell the installed resources from those of the build. The
    // newline closes the path, so a longer path that merely begins with it does not match.
    EXPECT_NE(run.err.find("resources from " + (prefix / "share/ilanyi/resources").string() + "\n"),
              std::string::npos)
        << run.err;
}

} // namespace
