#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Oscava/OscavaViewController.h"
#include "platform/Preferences.h"
#include "platform/ui/NavigationController.h"
#include "tests/platform_ui/UiTestWindow.h"
#include "tests/support/HttpStandin.h"
#include "tools/standin/CardService.h"

// The app's screen that opens the card module over a card stand-in on loopback, as the home
// screen does: the entry at the root of a new navigation stack, presented modally.
class CardScreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* key : {"Server", "iPlanetDirectoryPro", "account", "sno"})
            platform::Preferences::standard().removeObjectForKey(key);
        standin::CardService::install(card);
        opener = std::make_shared<platform::ViewController>();
        window->setRootViewController(opener);
    }

    void enter(const std::string& ID = "OscMain",
               const std::string& token = standin::CardService::kToken) {
        enterAt(card.url(), ID, token);
    }
    void enterAt(const std::string& server, const std::string& ID, const std::string& token) {
        entry = std::make_shared<oscava::OscavaViewController>(ID, token, server);
        opener->presentViewController(std::make_shared<platform::NavigationController>(entry),
                                      true);
        platform::UIDriver::settle();
    }
    platform::NavigationController* stack() const {
        return entry ? entry->navigationController() : nullptr;
    }
    platform::ViewController* top() const {
        return stack() ? stack()->topViewController() : nullptr;
    }
    // Runs the driver script and reports its failing line.
    void drive(const std::string& script) {
        const auto result = run(script);
        ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.lineText << ": "
                               << result.message << "\n"
                               << driver->dump();
    }
    static std::optional<nlohmann::json> stored(const std::string& key) {
        return platform::Preferences::standard().objectForKey(key);
    }

    test::HttpStandin card;
    std::shared_ptr<platform::ViewController> opener;
    std::shared_ptr<oscava::OscavaViewController> entry;
};
