#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The app's own command-line options: --config FILE (deployment settings) and --home DIR (the
// data root). Anything else stays for the caller, in order.
struct LaunchArguments {
    std::optional<std::filesystem::path> configFile;
    std::optional<std::filesystem::path> home;
    std::vector<std::string> remaining; // the program name first, then the arguments not ours

    // Accepts "--config FILE" and "--config=FILE" (likewise --home); an option without its value
    // is an error.
    static std::optional<LaunchArguments> parse(int argc, const char* const* argv,
                                                std::string& error);

    // Sets the data root and makes the settings file's content the shared configuration.
    bool apply(std::string& error) const;
};

} // namespace platform
