#pragma once

#include "tests/support/ShellFixture.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace test {

// The shell with the home screen over the stand-in main service with its campus information:
// news, the yellow book, the address book and the card balance records.
class CampusFixture : public ShellFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes a new screen of the class (as the factory makes it) on the home stack.
    template <class Screen> Screen& open(const char* className) {
        auto screen = platform::ScreenFactory::make(className);
        EXPECT_TRUE(screen) << className;
        auto* typed = dynamic_cast<Screen*>(screen.get());
        homeStack().pushViewController(std::move(screen), false);
        platform::UIDriver::settle();
        return *typed;
    }
    template <class Screen> Screen& push(std::shared_ptr<Screen> screen) {
        Screen& shown = *screen;
        homeStack().pushViewController(std::move(screen), false);
        platform::UIDriver::settle();
        return shown;
    }
    // The addresses handed to the platform (tel:, sms: ...), in order.
    static std::vector<std::string> handedOff();
};

} // namespace test
