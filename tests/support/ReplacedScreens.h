#pragma once

#include "platform/ui/ScreenFactory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

// While it lives, the screen factory makes other screens for some class names; what was
// registered under them before comes back when it goes. A feature registers its screens once a
// process, so a class a test merely removed would stay gone for every test after it.
class ReplacedScreens final {
public:
    ReplacedScreens() = default;
    ~ReplacedScreens();
    ReplacedScreens(const ReplacedScreens&) = delete;
    ReplacedScreens& operator=(const ReplacedScreens&) = delete;

    // An empty maker: no screen has that class name meanwhile.
    void replace(const std::string& className, platform::ScreenFactory::Maker maker);
    template <class Screen> void replace(const std::string& className) {
        replace(className, [] { return std::make_shared<Screen>(); });
    }

private:
    std::vector<std::pair<std::string, platform::ScreenFactory::Maker>> m_before;
};

} // namespace test
