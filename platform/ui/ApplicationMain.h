#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

struct LaunchOptions {
    std::optional<std::filesystem::path> driveScript; // --drive SCRIPT
    std::optional<std::filesystem::path> configFile;  // --config FILE
    std::optional<std::filesystem::path> home;        // --home DIR
    std::vector<std::string> unknown;                 // anything else
    std::string error;                                // a malformed command line
};

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);

// The process entry of a windowed app: makes the application object and the one window, calls
// didFinishLaunching with them, then runs the event loop, or with --drive the script, and
// returns the exit code (1 with the failing line and the view tree on stderr when a line fails).
int applicationMain(int argc, char** argv,
                    const std::function<void(Window&, const LaunchOptions&)>& didFinishLaunching);

} // namespace platform
