/*
 * Checks how the card module is entered, what its home menu shows and stores, and how it is left.
 * Entering takes a server, a screen ID and a token: the server goes into the stored data, the
 * token is kept apart from it, and the screen named by the ID is pushed. The home menu then looks
 * up the card owner and stores the numbers as "account" and "sno", which the tests read with
 * stored(). Replies set with card.on() must be in place before enter(), because entering starts
 * that look-up. Tests that enter repeatedly dismiss the module from its opener after each case.
 */
#include "tests/Oscava/CardScreenTest.h"

#include <typeinfo>

#include "Oscava/net/CardServer.h"
#include "Oscava/entry/OscButton.h"
#include "Oscava/entry/OscMainViewController.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/Barriers.h"

using nlohmann::json;
using standin::CardService;
using test::Reply;

namespace {

TEST_F(CardScreenTest, EntryWithATextMissingStoresAndPushesNothing) {
    struct Case {
        const char* ID;
        const char* token;
        bool server;
    };
    // Each case leaves out one of the three texts and keeps the other two, so one missing text is
    // enough to stop the entry.
    const Case cases[] = {
        {"", CardService::kToken, true},
        {"OscMain", "", true},
        {"OscMain", CardService::kToken, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ID) + "|" + c.token + "|" + (c.server ? "server" : ""));
        enterAt(c.server ? card.url() : "", c.ID, c.token);
        EXPECT_FALSE(stored("Server"));
        EXPECT_FALSE(stored("iPlanetDirectoryPro"));
        EXPECT_EQ(top(), entry.get());
        opener->dismissViewController(false);
    }
    // An ID that names no screen stores the texts but leaves the empty entry in place.
    enter("NoSuch");
    EXPECT_EQ(stored("Server"), json(card.url()));
    EXPECT_EQ(top(), entry.get());
    EXPECT_EQ(card.requestCount(), 0u);
}

TEST_F(CardScreenTest, EntryStoresServerAndTokenAndPushesTheHomeMenu) {
    enter();
    EXPECT_EQ(stored("Server"), json(card.url()));
    EXPECT_EQ(oscava::CardServer::sessionToken(), CardService::kToken);
    EXPECT_FALSE(stored("iPlanetDirectoryPro")) << "the token stays out of the data root";
    ASSERT_NE(dynamic_cast<oscava::OscMainViewController*>(top()), nullptr);
    // The stack's own bar stays hidden; the menu's bar is the view found as @Nav.
    EXPECT_TRUE(stack()->isNavigationBarHidden());
    drive("expect \"校园一卡通\"\nexpect @Nav\nexpect \"基本信息\"");
    // The token is a secret of the log from the entry on.
    EXPECT_EQ(platform::Log::redact(std::string("token ") + CardService::kToken)
                  .find(CardService::kToken),
              std::string::npos);
}

TEST_F(CardScreenTest, HomeMenuTilesSitInSixRowsOfTwo) {
    enter();
    const auto scroll = driver->find("@scrollView");
    ASSERT_TRUE(scroll);
    std::vector<const oscava::OscButton*> tiles;
    // The scroll view may hold other subviews too, so the cast picks out the tiles and keeps their
    // order.
    for (const auto& view : scroll->subviews())
        if (auto* tile = dynamic_cast<const oscava::OscButton*>(view.get()))
            tiles.push_back(tile);
    ASSERT_EQ(tiles.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[static_cast<std::size_t>(i)]->tag(), 1001 + i);
        // Columns are 145 apart and rows 100. Tile 5 sits at x = 20 + 145 = 165 and y = 10 + 100 *
        // 2 = 210; tile 10 is alone in the sixth row at 20, 510.
        const platform::Rect expected{20.0 + (i % 2) * 145, 10.0 + 100 * (i / 2), 130, 80};
        EXPECT_EQ(tiles[static_cast<std::size_t>(i)]->frame(), expected);
    }
    const auto& last = tiles.back()->subviews();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[1]->displayedText(), "交网费");
}

// The menu is taller than the window: the last tile shows once the menu is dragged up.
TEST_F(CardScreenTest, HomeMenuScrollsToTheLastTile) {
    enter();
    auto scroll = std::dynamic_pointer_cast<platform::ScrollView>(driver->find("@scrollView"));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->contentSize(), (platform::Size{320, 900}));
    EXPECT_TRUE(scroll->isPagingEnabled());
    drive("expect \"基本信息\"\nexpect-not \"交网费\"");
    scroll->dragBy({0, -200});
    platform::UIDriver::settle();
    // The furthest offset is the content height less the visible height, and the menu must come to
    // rest exactly there.
    EXPECT_EQ(scroll->contentOffset(), (platform::Point{0, 900 - scroll->frame().height}));
    // Coming back from the form finds the last tile without another drag, so the menu has kept its
    // scroll position.
    drive("expect \"交网费\"\ntap \"交网费\"\nwait @idTextfield\ntap @backButton\nwait \"交网费\"");
    scroll->dragBy({0, 200});
    platform::UIDriver::settle();
    EXPECT_EQ(scroll->contentOffset(), (platform::Point{0, 0}));
    drive("expect-not \"交网费\"\ntap \"基本信息\"\nwait \"林晓岚\"");
}

// The card owner's numbers: stored from a successful reply, removed where the reply has none,
// and never those of an earlier user when the look-up fails.
TEST_F(CardScreenTest, HomeMenuStoresTheOwnersNumbers) {
    struct Case {
        const char* name;
        std::string reply; // empty: the card service is down
        // No value means that the key must be absent afterwards, not that it is left unchecked.
        std::optional<json> account;
        std::optional<json> sno;
    };
    // Success may arrive as 1, "1" or true. A stored number keeps its JSON type, so 7 stays a
    // number, and a null counts as missing. With success 0 the numbers are ignored even though
    // they are present.
    const Case cases[] = {
        {"text fields", R"({"success":1,"msg":{"sno":"s1","cardno":"c1"}})", json("c1"),
         json("s1")},
        {"numeric card number, no sno", R"({"success":"1","msg":{"cardno":7}})", json(7),
         std::nullopt},
        {"null sno", R"({"success":true,"msg":{"sno":null,"cardno":"c"}})", json("c"),
         std::nullopt},
        {"failure envelope", R"({"success":0,"msg":{"sno":"s","cardno":"c"}})", std::nullopt,
         std::nullopt},
        {"msg not an object", R"({"success":1,"msg":"ok"})", std::nullopt, std::nullopt},
        {"not JSON", "<html>502</html>", std::nullopt, std::nullopt},
        {"service down", "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card.clearRequests();
        card.on("/Api/Card/GetCardInfo",
                [&c](const test::RecordedRequest&) { return Reply::json(c.reply); });
        // Seeding an earlier user's values makes absence meaningful: a key that is gone at the end
        // was removed, not simply never written.
        platform::Preferences::standard().setString("account", "earlier-user");
        platform::Preferences::standard().setString("sno", "earlier-sno");
        if (c.reply.empty())
            enterAt("http://127.0.0.1:1", "OscMain", CardService::kToken);
        else
            enter();
        if (!c.reply.empty()) {
            ASSERT_TRUE(card.waitForRequests(1));
            const auto request = card.requests().front();
            EXPECT_EQ(request.path, "/Api/Card/GetCardInfo");
            EXPECT_EQ(request.field("iPlanetDirectoryPro"), CardService::kToken);
        }
        // Waiting for a value relies on the entry having removed the seeded one first, or the wait
        // would end at once on the earlier user. Absence cannot be waited for, so those cases run
        // a round trip before looking.
        if (c.account)
            EXPECT_TRUE(waitFor([] { return stored("account").has_value(); }))
                << card.requestCount() << " requests, " << stack()->viewControllers().size()
                << " screens";
        else
            ASSERT_TRUE(test::runRoundTrip(card));
        EXPECT_EQ(stored("account"), c.account);
        EXPECT_EQ(stored("sno"), c.sno);
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

TEST_F(CardScreenTest, BackLeavesTheModuleAndDropsTheReplyInFlight) {
    card.on("/Api/Card/GetCardInfo", [this](const test::RecordedRequest&) {
        card.holdUntilReleased();
        return Reply::json(R"({"success":1,"msg":{"sno":"late","cardno":"late"}})");
    });
    enter();
    ASSERT_TRUE(card.waitForHeld(1));
    // A weak pointer watches the menu without keeping it alive, which a shared one would do.
    std::weak_ptr<platform::ViewController> menu = top()->weak_from_this();
    drive("tap @backButton");
    platform::UIDriver::settle();
    EXPECT_EQ(opener->presentedViewController(), nullptr);
    // The fixture's own hold on the entry has to go before the menu can be expected to be
    // destroyed.
    entry.reset();
    EXPECT_TRUE(menu.expired());
    card.release();
    // The late reply is let out only after the menu is gone. The round trip gives it time to
    // arrive, so the missing account shows that it was dropped.
    ASSERT_TRUE(test::runRoundTrip(card));
    EXPECT_FALSE(stored("account"));
}

// The fee tiles open their forms by name, one above the menu.
TEST_F(CardScreenTest, FeeTilesOpenTheirForms) {
    enter();
    auto* menu = top();
    const std::pair<const char*, const char*> tiles[] = {{"交电费", "PowerFareViewController"},
                                                         {"交水费", "WaterViewController"}};
    for (const auto& [title, screen] : tiles) {
        SCOPED_TRACE(title);
        drive(std::string("tap \"") + title + "\"");
        platform::UIDriver::settle();
        auto* shown = top();
        // A second screen made from the name serves only to compare types. Both pointers are
        // checked first, since typeid on a dereferenced null pointer throws.
        const auto made = platform::ScreenFactory::make(screen);
        ASSERT_TRUE(shown && made);
        EXPECT_EQ(typeid(*shown), typeid(*made));
        drive(std::string("expect \"") + title + "\"\ntap @backButton");
        platform::UIDriver::settle();
        // The same menu object is back on top, not a new one.
        EXPECT_EQ(top(), menu);
    }
}

} // namespace

namespace {

// The whole module through the driver against the card stand-in's sample data: the home menu,
// card details with the photo, the accounts, the found cards, and back out of the module.
TEST_F(CardScreenTest, DriverWalksEveryScreenAndLeaves) {
    enter();
    drive("expect \"校园一卡通\"");
    // The accounts tile waits for the owner's numbers, so the walk starts once they are stored and
    // no tile is held up.
    ASSERT_TRUE(waitFor([] { return stored("account").has_value(); }));
    EXPECT_EQ(stored("sno"), json("2013010237"));

    drive("tap \"基本信息\"\nwait \"林晓岚\"\nexpect \"123.45\"");
    // The photo has a request of its own and can come after the texts, so its image is waited for
    // separately.
    ASSERT_TRUE(waitFor([this] {
        auto photo = std::dynamic_pointer_cast<platform::ImageView>(driver->find("@headImage"));
        return photo && !photo->image().isNull();
    }));
    // Each back step returns to the home menu, where the next tile is tapped. The last one is
    // tapped on the menu itself and leaves the module.
    drive("tap @backButton\n"
          "tap \"电子账户\"\nwait \"现金账户\"\nexpect \"电子账户信息\"\ntap @backButton\n"
          "tap \"拾卡信息\"\nwait \"张伟\"\ntap @backButton\n"
          "expect \"校园一卡通\"\ntap @backButton");
    platform::UIDriver::settle();
    EXPECT_EQ(opener->presentedViewController(), nullptr);
    EXPECT_EQ(requestsTo("/api/card/getmyphoto").size(), 1u);
}

} // namespace
