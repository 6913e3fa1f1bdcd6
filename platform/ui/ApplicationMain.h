#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

// What the window side takes from the command line (--config and --home are the settings'
// own, applied before launch).
struct LaunchOptions {
    std::optional<std::filesystem::path> driveScript; // --drive SCRIPT
    std::vector<std::string> unknown;                 // anything else
    std::string error;                                // a malformed command line
};

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);

// The process entry of a windowed app: applies --config and --home, makes the Qt application and
// the one window, calls didFinishLaunching with it, then runs the event loop, or with --drive the
// script; then ends the application (Application::terminate) while the window still exists and
// returns the exit code (1 with the failing line and the view tree on stderr when a line fails;
// 2 for a bad command line or settings file).
int applicationMain(int argc, char** argv,
                    const std::function<void(Window&, const LaunchOptions&)>& didFinishLaunching);

} // namespace platform
