#include "platform/ui/ApplicationMain.h"

#include "platform/Application.h"
#include "platform/LaunchArguments.h"
#include "platform/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/QtBridge.h"

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&]() -> std::optional<std::filesystem::path> {
            if (i + 1 >= arguments.size()) {
                options.error = a + " needs a value";
                return std::nullopt;
            }
            return std::filesystem::path(arguments[++i]);
        };
        if (a == "--drive")
            options.driveScript = value();
        else
            options.unknown.push_back(a);
        if (!options.error.empty())
            break;
    }
    return options;
}

int applicationMain(int argc, char** argv,
                    const std::function<void(Window&, const LaunchOptions&)>& didFinishLaunching) {
    // Lets the web engine start later, with the first web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ilanyi"));

    std::string error;
    const auto settings = LaunchArguments::parse(argc, argv, error);
    if (!settings || !settings->apply(error)) {
        std::fprintf(stderr, "ilanyi: %s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> rest = settings->remaining;
    if (!rest.empty())
        rest.erase(rest.begin()); // the program name
    const LaunchOptions options = parseLaunchOptions(rest);
    if (!options.error.empty()) {
        std::fprintf(stderr, "ilanyi: %s\n", options.error.c_str());
        return 2;
    }

    std::string script;
    if (options.driveScript) {
        std::ifstream in(*options.driveScript);
        if (!in) {
            std::fprintf(stderr, "ilanyi: cannot read %s\n", options.driveScript->c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }

    if (QFontDatabase::hasFamily(detail::qs(Font::systemFamily()))) {
        QFont font(detail::qs(Font::systemFamily()));
        font.setPixelSize(17);
        QApplication::setFont(font);
    }

    auto window = std::make_shared<Window>();
    if (didFinishLaunching)
        didFinishLaunching(*window, options);
    if (!window->isVisible())
        window->makeKeyAndVisible();

    int exitCode = 0;
    if (options.driveScript) {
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
            QCoreApplication::exit(exitCode);
        });
    }
    const int loopResult = QApplication::exec();
    // The delegate lets its screens go while the window and the toolkit still exist.
    Application::shared().terminate();
    return options.driveScript ? exitCode : loopResult;
}

} // namespace platform
