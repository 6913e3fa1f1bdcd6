#include "platform/LaunchArguments.h"

#include "platform/Configuration.h"
#include "platform/Paths.h"

#include <string_view>

namespace platform {

std::optional<LaunchArguments> LaunchArguments::parse(int argc, const char* const* argv,
                                                      std::string& error) {
    LaunchArguments args;
    struct Option {
        std::string_view name;
        std::optional<std::filesystem::path> LaunchArguments::*target;
    };
    const Option options[] = {{"--config", &LaunchArguments::configFile},
                              {"--home", &LaunchArguments::home}};
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        bool taken = false;
        for (const auto& option : options) {
            if (i == 0)
                break;
            if (arg == option.name) {
                if (i + 1 >= argc || !argv[i + 1] || std::string_view(argv[i + 1]).empty()) {
                    error = std::string(option.name) + " needs a value";
                    return std::nullopt;
                }
                args.*option.target = argv[++i];
                taken = true;
            } else if (arg.size() > option.name.size() &&
                       arg.substr(0, option.name.size()) == option.name &&
                       arg[option.name.size()] == '=') {
                const auto value = arg.substr(option.name.size() + 1);
                if (value.empty()) {
                    error = std::string(option.name) + " needs a value";
                    return std::nullopt;
                }
                args.*option.target = std::filesystem::path(value);
                taken = true;
            }
            if (taken)
                break;
        }
        if (!taken)
            args.remaining.emplace_back(arg);
    }
    return args;
}

bool LaunchArguments::apply(std::string& error) const {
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
