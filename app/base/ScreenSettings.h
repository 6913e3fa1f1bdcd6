#pragma once

#include <string>
#include <utility>
#include <vector>

// A screen its opener configures by name before the push (the news list's "type" "2", "isXQ"
// "YES"), for openers that know the screen only by its class name.
class ScreenSettings {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    virtual ~ScreenSettings() = default;
    // An unknown name is ignored.
    virtual void setSetting(const std::string& name, const std::string& value) = 0;

    // Gives each value to the screen when it takes settings.
    template <typename Screen> static void apply(Screen& screen, const Values& values) {
        if (auto* settable = dynamic_cast<ScreenSettings*>(&screen))
            for (const auto& [name, value] : values)
                settable->setSetting(name, value);
    }
};
