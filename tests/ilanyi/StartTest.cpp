// What the app loads before the home screen's first frame: the libraries that only later screens
// use (the network, the chat's socket and store, the keychain, the voice codec, video and the
// web engine) open afterwards, with their first use.
#include "tests/support/CommandRun.h"

#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(ProgramStart, LibrariesOnlyLaterScreensUseOpenAfterTheFirstFrame) {
    const fs::path dir = platform::Paths::home() / "start";
    fs::create_directories(dir);
    ASSERT_TRUE(platform::writeFileAtomically(dir / "quit.txt", "quit\n"));
    // The dynamic loader names each library it opens on standard error, where the app's log says
    // when the first frame is drawn.
    const auto run = test::CommandRun::of(
        "env LD_DEBUG=files QT_QPA_PLATFORM=offscreen " + test::shellQuoted(ILANYI_BINARY) +
            " --home " + test::shellQuoted((dir / "home").string()) + " --drive " +
            test::shellQuoted((dir / "quit.txt").string()),
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::size_t frame = run.err.find("first frame drawn");
    ASSERT_NE(frame, std::string::npos) << run.err;
    const std::string beforeFrame = run.err.substr(0, frame);
    ASSERT_NE(beforeFrame.find("libQt6Widgets.so"), std::string::npos) << "the loader's log";
    for (const char* library :
         {"libQt6Network.so", "libQt6WebSockets.so", "libsqlite3.so", "libqt6keychain.so",
          "libopencore-amrnb.so", "libavcodec.so", "libQt6WebEngineCore.so", "libplatform_"}) {
        EXPECT_EQ(beforeFrame.find(library), std::string::npos) << library;
    }
}

} // namespace
