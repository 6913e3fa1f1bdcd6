/*
 * Turns the --config and --home options into process-wide settings. The parsed values travel as
 * optional paths, and an option left out stays empty, so applying them leaves that setting alone.
 */
#include "platform/LaunchArguments.h"

#include "platform/Configuration.h"
#include "platform/Paths.h"

namespace platform {
namespace {
// One constant serves both the declaration and the lookup of an option, so the two can't drift
// apart.
const char* const kConfig = "config";
const char* const kHome = "home";
} // namespace

std::vector<CommandLine::Option> LaunchArguments::options() {
    return {
        {.name = kConfig,
         .valueName = "FILE",
         .description = "Deployment settings (JSON): the services' addresses and what the "
                        "deployment supplies. Default: the stand-ins' addresses on 127.0.0.1."},
        {.name = kHome,
         .valueName = "DIR",
         .description = "The data root: preferences, Documents, Library/Caches, Library/Logs. "
                        "Default: ~/.local/share/ilanyi."},
    };
}

LaunchArguments LaunchArguments::from(const CommandLine& commandLine) {
    LaunchArguments args;
    if (const auto file = commandLine.value(kConfig))
        args.configFile = *file;
    if (const auto dir = commandLine.value(kHome))
        args.home = *dir;
    return args;
}

bool LaunchArguments::apply(std::string& error) const {
    // The configuration is loaded before anything is set: when loading fails, both the shared
    // configuration and the data root stay as they were.
    if (configFile) {
        auto config = Configuration::load(*configFile, error);
        if (!config)
            return false;
        Configuration::setShared(std::move(*config));
    }
    if (home)
        Paths::setHome(*home);
    return true;
}

} // namespace platform
