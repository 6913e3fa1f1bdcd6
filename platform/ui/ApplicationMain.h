#pragma once

#include "platform/CommandLine.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

// What the app adds to the command line: the usage's summary line and the app's own options.
struct AppCommandLine {
    std::string summary;
    std::vector<CommandLine::Option> options;
};

// What the window side takes from the command line (--config and --home are the settings'
// own, applied before launch).
struct LaunchOptions {
    std::optional<std::filesystem::path> driveScript; // --drive SCRIPT
    CommandLine commandLine;                          // every option given, the app's among them
};

// The process entry of a windowed app. Reads the command line first: --help and --version print
// to stdout and return 0, a bad command line prints why and the usage to stderr and returns 2,
// all before the toolkit or a display is touched. Then applies --config and --home, makes the Qt
// application and the one window, calls didFinishLaunching with it, then runs the event loop, or
// with --drive the script; then ends the application (Application::terminate) while the window
// still exists and returns the exit code (1 with the failing line and the view tree on stderr
// when a line fails; 2 for a bad settings file or an unreadable script).
int applicationMain(int argc, char** argv, const AppCommandLine& app,
                    const std::function<void(Window&, const LaunchOptions&)>& didFinishLaunching);

} // namespace platform
