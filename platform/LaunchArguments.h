#pragma once

#include "platform/CommandLine.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// The settings' own command-line options: --config FILE (deployment settings) and --home DIR
// (the data root).
struct LaunchArguments {
    std::optional<std::filesystem::path> configFile;
    std::optional<std::filesystem::path> home;

    static std::vector<CommandLine::Option> options();
    // Their values from a parsed command line.
    static LaunchArguments from(const CommandLine& commandLine);

    // Sets the data root and makes the settings file's content the shared configuration.
    bool apply(std::string& error) const;
};

} // namespace platform
