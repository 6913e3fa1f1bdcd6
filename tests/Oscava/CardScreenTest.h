#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Oscava/CardScreens.h"
#include "Oscava/entry/OscavaViewController.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/net/CardWrites.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/support/ScreenTest.h"
#include "tools/standin/CardService.h"

// The app's screen that opens the card module over a card stand-in on loopback, as the home
// screen does: the entry at the root of a new navigation stack, presented modally.
class CardScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        oscava::CardScreens::registerAll();
        for (const char* key : {"Server", "iPlanetDirectoryPro", "account", "sno"})
            platform::Preferences::standard().removeObjectForKey(key);
        oscava::CardServer::setSessionToken("");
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
    // Enters the module and opens the service screen of the tile titled title.
    // With ownerKnown, first waits until the home menu has stored the owner's numbers.
    template <class Screen> Screen* openTile(const std::string& title, bool ownerKnown = true) {
        enter();
        if (ownerKnown)
            waitFor([] { return stored("account").has_value(); });
        drive("tap \"" + title + "\"");
        platform::UIDriver::settle();
        return dynamic_cast<Screen*>(top());
    }
    std::vector<test::RecordedRequest> requestsTo(const std::string& path) const {
        return ScreenHarness::requestsTo(card, path);
    }
    // A handler whose answer waits for releaseHeld(): a banner that the answer brings then
    // appears after the screen has settled, not while it is pushed.
    standin::StandinServer::Handler held(std::function<test::Reply()> reply) {
        return [this, reply](const test::RecordedRequest&) {
            card.holdUntilReleased();
            return reply();
        };
    }
    void releaseHeld() {
        ASSERT_TRUE(card.waitForHeld(1));
        card.release();
    }
    // Waits until text is on screen, also in a fading failure banner (which the driver does not
    // count as visible).
    bool waitForShown(const std::string& text) const {
        return waitFor([&] {
            return driver->find("\"" + text + "\"") != nullptr || hasBanner(*window, text);
        });
    }
    static bool hasBanner(const platform::View& view, const std::string& text) {
        if (view.name() == "Types" && view.displayedText() == text)
            return true;
        for (const auto& sub : view.subviews())
            if (hasBanner(*sub, text))
                return true;
        return false;
    }
    // The screen's table, named "tableView".
    std::shared_ptr<platform::TableView> table() const {
        return std::dynamic_pointer_cast<platform::TableView>(driver->find("@tableView"));
    }
    // The cell of a row, scrolled into view first; none when the row has no cell of that kind.
    template <class Cell> std::shared_ptr<Cell> cellAt(platform::IndexPath indexPath) const {
        auto tableView = table();
        if (!tableView)
            return nullptr;
        tableView->scrollToRowAtIndexPath(indexPath, platform::TableViewScrollPosition::Bottom,
                                          false);
        return std::dynamic_pointer_cast<Cell>(tableView->cellForRowAtIndexPath(indexPath));
    }
    // A reply whose connection drops halfway: a transport failure for the client.
    static test::Reply dropped() {
        test::Reply reply = test::Reply::text("{\"success\":1}");
        reply.cutAfter = 3;
        return reply;
    }
    // From now on the card server's address is a port where nobody listens: a request is refused
    // before it is sent, so it fails with the screen's own failure text.
    static void serverDown() {
        std::string address;
        {
            test::HttpStandin gone;
            address = gone.url();
        }
        platform::Preferences::standard().setString("Server", address);
    }
    // The alerts on screen with this message.
    static std::size_t alertsSaying(const std::string& message) {
        std::size_t shown = 0;
        for (const auto& overlay : platform::AlertOverlay::visibleOverlays())
            if (const auto* alert = dynamic_cast<const platform::AlertView*>(overlay.get());
                alert && alert->message() == message)
                ++shown;
        return shown;
    }
    // One alert says that the outcome of a write is unknown (in the words of any write).
    static bool tellsOutcomeUnknown() {
        std::size_t shown = 0;
        for (const auto& overlay : platform::AlertOverlay::visibleOverlays())
            if (const auto* alert = dynamic_cast<const platform::AlertView*>(overlay.get()))
                for (const auto& write : oscava::CardWrites::rows())
                    if (alert->message() == write.outcomeUnknown) {
                        ++shown;
                        break;
                    }
        return shown == 1;
    }
    static std::optional<nlohmann::json> stored(const std::string& key) {
        return platform::Preferences::standard().objectForKey(key);
    }

    test::HttpStandin& card = standin();
    std::shared_ptr<platform::ViewController> opener;
    std::shared_ptr<oscava::OscavaViewController> entry;
};
