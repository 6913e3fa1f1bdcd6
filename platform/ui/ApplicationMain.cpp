/*
 * Takes a windowed app from its command line to its exit code. Arguments, settings and the driver
 * script are all dealt with before the QApplication is made, so bad input ends with code 2 and no
 * window. Then the window is created, handed to the app's callback and served by the event loop. A
 * driver script runs as a task posted to that loop, and its exitCode replaces the loop's own
 * result.
 */
#include "platform/ui/ApplicationMain.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/LaunchArguments.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/QtBridge.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {

namespace {

const char* const kProgram = "ilanyi";
const char* const kDrive = "drive";

// The shared launch options come first, then the drive option, then the app's own.
CommandLine commandLineOf(const AppCommandLine& app) {
    std::vector<CommandLine::Option> options = LaunchArguments::options();
    options.push_back({.name = kDrive,
                       .valueName = "SCRIPT",
                       .description = "Runs the UI driver script (tap, type, wait, shot ...) "
                                      "and exits: 0 when every line holds, 1 when one fails."});
    options.insert(options.end(), app.options.begin(), app.options.end());
    return CommandLine(kProgram, app.summary, std::move(options));
}

} // namespace

int applicationMain(int argc, char** argv, const AppCommandLine& app,
                    const std::function<void(Window&, const LaunchOptions&)>& didFinishLaunching) {
    LaunchOptions options{.driveScript = std::nullopt, .commandLine = commandLineOf(app)};
    // Skips the program name without running past the end: argc 3 passes two arguments, and argc 0
    // gives an empty list.
    switch (options.commandLine.parse(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc))) {
    case CommandLine::Request::Help:
        std::fputs(options.commandLine.usage().c_str(), stdout);
        return 0;
    case CommandLine::Request::Version: {
        const auto& bundle = Bundle::mainBundle();
        std::printf("%s (%s) %s\n",
                    bundle.objectForInfoDictionaryKey("CFBundleName").value_or(kProgram).c_str(),
                    kProgram, bundle.version().c_str());
        return 0;
    }
    case CommandLine::Request::Error:
        std::fprintf(stderr, "%s: %s\n\n%s", kProgram, options.commandLine.error().c_str(),
                     options.commandLine.usage().c_str());
        return 2;
    case CommandLine::Request::Run:
        break;
    }

    std::string error;
    if (!LaunchArguments::from(options.commandLine).apply(error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 2;
    }
    Log::debug("resources from " + Bundle::mainBundle().resourcePath().string());
    if (const auto drive = options.commandLine.value(kDrive))
        options.driveScript = *drive;

    // Read whole at this point, so an unreadable path fails before anything is shown.
    std::string script;
    if (options.driveScript) {
        std::ifstream in(*options.driveScript);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read %s\n", kProgram, options.driveScript->c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }

    // Lets the web engine start later, with the first web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The toolkit sees the program name only: the command line is the app's.
    int toolkitArgc = 1;
    // QApplication keeps a reference to toolkitArgc, which therefore has to be a variable declared
    // before it and destroyed after it.
    QApplication toolkit(toolkitArgc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));

    // Without the family installed Qt's default font stays in place. The size is in pixels, not
    // points.
    if (QFontDatabase::hasFamily(detail::qs(Font::systemFamily()))) {
        QFont font(detail::qs(Font::systemFamily()));
        font.setPixelSize(17);
        QApplication::setFont(font);
    }

    // Declared after the toolkit, so this reference is released first; Qt widgets must not outlive
    // the QApplication.
    auto window = std::make_shared<Window>();
    if (didFinishLaunching)
        didFinishLaunching(*window, options);
    // The callback may already have shown the window itself.
    if (!window->isVisible())
        window->makeKeyAndVisible();

    int exitCode = 0;
    if (options.driveScript) {
        // Posted rather than called, because QCoreApplication::exit() only has an effect once the
        // loop is running. Capturing by reference works since exec() blocks below, keeping window,
        // script and exitCode in place.
        RunLoop::post([&] {
            UIDriver driver(*window);
            UIDriver::settle();
            const UIDriver::Result result = driver.runScript(script);
            if (!result.ok) {
                std::fprintf(stderr, "line %d: %s\n  %s\n", result.line, result.lineText.c_str(),
                             result.message.c_str());
                std::fputs(driver.dump().c_str(), stderr);
                exitCode = 1;
            }
            // Every picture the screens asked for on the way must exist.
            for (const auto& name : Image::takeNamesWithoutPicture()) {
                std::fprintf(stderr, "no picture \"%s\" in %s\n", name.c_str(),
                             Image::resourceDirectory().c_str());
                exitCode = 1;
            }
            // Ends exec(). The code is 1 as well when every script line held but a picture was
            // missing.
            QCoreApplication::exit(exitCode);
        });
    }
    const int loopResult = QApplication::exec();
    // The delegate lets its screens go while the window and the toolkit still exist, and what
    // waited for the end of a call goes with them.
    Application::shared().terminate();
    // The loop has ended, so deletions that terminate() left pending are delivered by hand while
    // the toolkit exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return options.driveScript ? exitCode : loopResult;
}

} // namespace platform
