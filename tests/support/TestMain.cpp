// GoogleTest main of every test binary: an offscreen QApplication and a fresh data root.
#include "platform/Keychain.h"
#include "platform/Paths.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Tests run as root, where the web engine starts only without its sandbox.
    if (!std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    // Lets the web engine start later, when a test makes the first web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    std::string pattern = (std::filesystem::temp_directory_path() / "ilanyi-test.XXXXXX").string();
    const char* home = mkdtemp(pattern.data());
    if (!home)
        return 2;
    platform::Paths::setHome(home);
    // Test processes run side by side in one secret service: each files its items apart.
    platform::Keychain::setServiceName("ilanyi-test-" + std::to_string(getpid()));

    const int result = RUN_ALL_TESTS();
    // Transfers cut short by a test's end leave their replies to a later deletion: run it, so
    // the leak check sees only what was really lost.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return result;
}
