// The alumni hub through the UI driver, against the stand-in main service and the real socket.io
// chat service: recent chats and the contact tree, each opening a chat.
#include "UI/IM/cells/WCRecentListCell.h"
#include "UI/IM/screens/IMScreens.h"
#include "UI/IM/screens/WCSendMessageController.h"
#include "UI/IM/service/ChatTime.h"
#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/RecentChat.h"
#include "app/alumni/AlumnusViewController.h"
#include "app/alumni/ParentCell.h"
#include "app/model/AlumniFriend.h"
#include "app/state/GlobalSetting.h"
#include "platform/DateFormatter.h"
#include "platform/ui/Button.h"
#include "tests/IM/service/ChatServiceFixture.h"
#include "tests/alumni/AlumniNetworkStandin.h"
#include "tests/support/Barriers.h"
#include "tests/support/SampleUsers.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kTouchList = "/alumni/touch/list";

// The chat body travels as a string: "msg" holds dumped JSON, not a nested object. The time is
// counted back from the current clock, so a row made with 600 is ten minutes older than one made
// with 0. The receiver 10001 is the user id these tests work under.
Json pushed(const std::string& from, const std::string& name, const std::string& text,
            double secondsAgo) {
    return {{"from_user_id", from},
            {"to_user_id", "10001"},
            {"in_time", ChatTime::text(platform::DateFormatter::now() - secondsAgo)},
            {"fun", name},
            {"msg", Json{{"mt", "1"}, {"rt", "1"}, {"mi", text}}.dump()}};
}

Json section(const char* name, const char* code, Json list) {
    return {{"name", name}, {"code", code}, {"otherName", ""}, {"list", std::move(list)}};
}

// Rows are joined contacts unless told otherwise; "0" gives one still waiting for approval, whose
// tap shows a toast and opens no chat.
Json contactRow(const char* id, const char* name, const char* isJoin = "1") {
    return {{"id", id}, {"name", name}, {"head", ""}, {"isJoin", isJoin}};
}

} // namespace

class AlumniHubTest : public ChatServiceFixture, protected test::ScreenHarness {
protected:
    void SetUp() override {
        // The chat service comes up first. A failed ASSERT in the base SetUp only returns from
        // that function, so the fatal failure has to be checked here before going on.
        ChatServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Built before useService, which needs its server, and before any openHub call, which
        // relies on the screens registered by its constructor.
        m_main = std::make_unique<test::AlumniNetworkStandin>();
        useService(m_main->server(), "/corvane", {"deviceId", "appVersion"});
        IMScreens::registerAll();
        ASSERT_TRUE(test::SampleUsers::signIn("2010110101"));
        // Contacts and conversations live in app-wide singletons that outlast a test. Leftovers
        // would break the exact sizes asserted on recentChats() and on the stored chats.
        gSetting().imLinkManInfo().clear();
        for (const auto& chat : store().getRecentChat("10001"))
            store().delRecentChat("10001", chat->revType(), chat->otherId());
        openWindow(0.2);
        ASSERT_TRUE(goOnline());
    }
    void TearDown() override {
        closeWindow();
        m_main.reset();
        gSetting().alumnsList().clear();
        ChatServiceFixture::TearDown();
    }

    static IMDBManager& store() { return IMDBManager::shareDBManager(); }

    AlumnusViewController& openHub() {
        window->setRootViewController(m_main->stackWith("AlumnusViewController"));
        platform::UIDriver::settle();
        auto* hub = dynamic_cast<AlumnusViewController*>(top());
        EXPECT_NE(hub, nullptr);
        return *hub;
    }
    // A message from the chat service, announced and stored.
    bool receive(const std::string& from, const std::string& name, const std::string& text,
                 double secondsAgo) {
        // The count is taken before the emit because the announcement may arrive at any moment
        // after it. If the emit itself fails, the result is false without waiting.
        const auto before = announced.size();
        return peer().emit("msg",
                           Json::array({Json::array({pushed(from, name, text, secondsAgo)})})) &&
               waitFor([&] { return announced.size() > before; });
    }
    // The count runs over the whole test, so a check for a new request compares it with an earlier
    // value or a known total.
    std::size_t contactRequests() const { return bodiesTo(kTouchList).size(); }
    // Null when another kind of screen is on top, which is how a test shows that no chat was
    // opened.
    WCSendMessageController* chatOnTop() const {
        return dynamic_cast<WCSendMessageController*>(top());
    }
    // Row 0 of a section is its header in the contacts mode. The result is also false when that
    // row is missing or is no ParentCell, so the tests check row counts as well.
    static bool arrowUp(const AlumnusViewController& hub, int section) {
        auto cell = std::dynamic_pointer_cast<ParentCell>(
            hub.messageTable()->cellForRowAtIndexPath({section, 0}));
        return cell && cell->isArrowUp();
    }

    std::unique_ptr<test::AlumniNetworkStandin> m_main;
};

TEST_F(AlumniHubTest, RecentChatsComeFirstAndOpenTheirChat) {
    ASSERT_TRUE(receive("10003", "陈雨桐", "图书馆三楼还有空位吗？", 600));
    auto& hub = openHub();
    EXPECT_EQ(hub.title(), "校友会");
    ASSERT_TRUE(drive("wait \"陈雨桐\"\nexpect \"图书馆三楼还有空位吗？\""));
    EXPECT_TRUE(hub.isMessagesMode());
    // The hub opens in the messages mode, and the contact tree is not fetched until the user
    // switches to it.
    EXPECT_EQ(contactRequests(), 0u);

    // A message arriving while the hub shows puts its conversation on top
    ASSERT_TRUE(receive("10002", "周明远", "下周三的病例讨论会你来做记录", 0));
    ASSERT_TRUE(drive("wait \"周明远\""));
    ASSERT_EQ(hub.recentChats().size(), 2u);
    // Sent 0 seconds ago against 600, and also received later, 10002 takes row 0 and pushes 10003
    // down to row 1.
    EXPECT_EQ(hub.recentChats()[0]->otherId(), "10002");

    ASSERT_TRUE(drive("tap \"周明远\"\nwait @chatTable"));
    auto* chat = chatOnTop();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->chatOther()->otherId(), "10002");
    EXPECT_EQ(chat->chatOther()->revType(), "1");
    EXPECT_EQ(chat->title(), "周明远");
    // Return sends the text. A chat with one person goes out as "say" with to_user_id; the class
    // group in the next test uses "say_in_group" with to_group_id.
    ASSERT_TRUE(drive("type @messageTextField \"好的，我来记录\"\nreturn @messageTextField"));
    const auto said = peer().waitForReceived("say");
    ASSERT_TRUE(said);
    EXPECT_EQ((*said)["args"][0].value("to_user_id", ""), "10002");

    // Back on the hub: still the messages mode, no contact request
    ASSERT_TRUE(drive("back\nwait \"好的，我来记录\""));
    EXPECT_EQ(contactRequests(), 0u);
}

TEST_F(AlumniHubTest, ContactTreeOpensOneSectionAtATimeAndItsContactsChat) {
    auto& hub = openHub();
    ASSERT_TRUE(
        drive("tap @linkBtn\nwait \"我的好友\"\nexpect \"我的班级\"\nexpect \"我的校友会\""));
    EXPECT_TRUE(hub.isContactsMode());
    EXPECT_EQ(contactRequests(), 1u);
    EXPECT_EQ(bodiesTo(kTouchList)[0].value("userId", ""), "10001");
    // A closed section still has one row, its header; opening it adds a row for each contact.
    EXPECT_EQ(hub.messageTable()->numberOfRowsInSection(0), 1);

    // Filed under their contact keys, in the app-wide state and the chat store
    auto& contacts = gSetting().imLinkManInfo();
    // A person is filed under the bare id, a class group under "2#" and an association under "3#"
    // plus the id. The prefix keeps group 1057 apart from a user with the same number.
    ASSERT_TRUE(contacts.contains("10002"));
    ASSERT_TRUE(contacts.contains("2#1057"));
    ASSERT_TRUE(contacts.contains("3#21"));
    // any_cast needs exactly the stored type and throws on another, so this also pins the map's
    // values to shared_ptr<AlumniFriend>. The object's own id is the prefixed key too.
    EXPECT_EQ(std::any_cast<std::shared_ptr<AlumniFriend>>(contacts["2#1057"])->id(), "2#1057");
    EXPECT_EQ(gSetting().alumnsList().size(), 3u);

    struct Step {
        const char* header;
        const char* shown;    // a contact the open section shows
        const char* notShown; // one of the section closed by the tap
        int openSection;
    };
    // The second step proves that one section is open at a time: 周明远 was on show after the first
    // tap and must vanish when section 2 opens, with section 0 never tapped again.
    const Step steps[] = {
        {.header = "我的好友", .shown = "周明远", .notShown = "广州校友会", .openSection = 0},
        {.header = "我的校友会", .shown = "广州校友会", .notShown = "周明远", .openSection = 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.header);
        ASSERT_TRUE(drive(std::string("tap \"") + step.header + "\"\nwait \"" + step.shown +
                          "\"\nexpect-not \"" + step.notShown + "\""));
        EXPECT_TRUE(hub.isOpen());
        ASSERT_TRUE(hub.selectIndex());
        EXPECT_EQ(hub.selectIndex()->section, step.openSection);
        EXPECT_TRUE(arrowUp(hub, step.openSection));
    }
    EXPECT_FALSE(arrowUp(hub, 0));
    EXPECT_EQ(hub.messageTable()->numberOfRowsInSection(0), 1);
    // The header and its one contact, 广州校友会.
    EXPECT_EQ(hub.messageTable()->numberOfRowsInSection(2), 2);

    // The open header closes its section
    ASSERT_TRUE(drive("tap \"我的校友会\""));
    // Closing undoes all that opening did: the open flag, the selected index, the arrow and the
    // extra row, taking section 2 from two rows back to one.
    ASSERT_TRUE(waitFor([&] { return !hub.isOpen(); }));
    EXPECT_FALSE(hub.selectIndex());
    EXPECT_FALSE(arrowUp(hub, 2));
    EXPECT_EQ(hub.messageTable()->numberOfRowsInSection(2), 1);

    // A class group's chat goes to the group under its contact key
    ASSERT_TRUE(drive("tap \"我的班级\"\ntap \"2010级临床医学一班\"\nwait @chatTable"));
    auto* chat = chatOnTop();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->chatOther()->otherId(), "2#1057");
    EXPECT_EQ(chat->chatOther()->revType(), "2");
    ASSERT_TRUE(drive("type @messageTextField \"周五见\"\nreturn @messageTextField"));
    // The group's id goes out with its prefix, as "2#1057" and not the bare 1057.
    const auto said = peer().waitForReceived("say_in_group");
    ASSERT_TRUE(said);
    EXPECT_EQ((*said)["args"][0].value("to_group_id", ""), "2#1057");

    // Back in the contacts mode the tree is asked for again; the open section stays open
    ASSERT_TRUE(drive("back\nwait \"2010级临床医学一班\""));
    ASSERT_TRUE(waitFor([&] { return contactRequests() == 2; }));
    // Switching to the messages and back uses the cached tree
    ASSERT_TRUE(drive("tap @msgBtn\ntap @linkBtn\nwait \"2010级临床医学一班\""));
    // An absent request can't be waited for. The round trip to the same server gives a stray one
    // the chance to be recorded before the count is read; it must still be 2.
    ASSERT_TRUE(test::runRoundTrip(m_main->server()));
    EXPECT_EQ(contactRequests(), 2u);
}

TEST_F(AlumniHubTest, ContactRowsWaitingForApprovalOpenNoChat) {
    // Set before the hub opens, since the first tap on @linkBtn sends the request that gets this
    // reply.
    reply(kTouchList,
          {{"success", 1},
           {"items", Json::array({section("我的校友会", "3",
                                          Json::array({contactRow("22", "北京校友会", "0")}))})}});
    openHub();
    ASSERT_TRUE(drive("tap @linkBtn\nwait \"我的校友会\"\ntap \"我的校友会\"\nwait "
                      "\"北京校友会\"\nexpect @waitBtn"));
    ASSERT_TRUE(drive("tap \"北京校友会\""));
    EXPECT_TRUE(waitForToast("请等待审核！"));
    EXPECT_EQ(chatOnTop(), nullptr);
}

// A contact reply never lands among the conversations, and an open section the new tree lacks
// is closed.
TEST_F(AlumniHubTest, ContactReplyKeepsToItsModeAndClosesAVanishedSection) {
    ASSERT_TRUE(receive("10003", "陈雨桐", "图书馆三楼还有空位吗？", 60));
    auto& hub = openHub();
    ASSERT_TRUE(
        drive("tap @linkBtn\nwait \"我的校友会\"\ntap \"我的校友会\"\nwait \"广州校友会\""));

    // The next tree has one section; its reply arrives after the switch to the messages
    m_main->server().on(std::string("/corvane") + kTouchList, [this](const test::RecordedRequest&) {
        m_main->server().holdUntilReleased();
        return test::Reply::json(Json{
            {"success", 1},
            {"items",
             Json::array({section("我的好友", "1", Json::array({contactRow("10002", "周明远")}))})}}
                                     .dump());
    });
    // Leaving for another screen and coming back makes the hub ask again, since it is in the
    // contacts mode. The menu must be open for its entry to be tapped.
    hub.showMenu();
    ASSERT_TRUE(drive("tap @addAlumnusBtn\nwait \"加入校友会\"\nback"));
    // The request has to reach the server before the switch to the messages. Otherwise the reply
    // might belong to no pending contact request and the test would prove nothing.
    ASSERT_TRUE(m_main->server().waitForHeld(1));
    ASSERT_TRUE(drive("tap @msgBtn\nwait \"陈雨桐\""));
    m_main->server().release();
    // The tree shrinks from three sections to one even in the messages mode: the late reply is
    // stored, just not shown.
    ASSERT_TRUE(waitFor([&] { return hub.linkArray().size() == 1; }));
    // Runs what the reply has posted, so that a wrong table reload would already have happened
    // when the checks below are made.
    ASSERT_TRUE(test::runPosted());
    ASSERT_EQ(hub.recentChats().size(), 1u);
    EXPECT_EQ(hub.messageTable()->numberOfSections(), 1);
    EXPECT_EQ(hub.messageTable()->numberOfRowsInSection(0), 1);
    // The counts alone can't tell the modes apart, as the new tree would also give one section
    // with one row. The cell's type can.
    EXPECT_TRUE(std::dynamic_pointer_cast<WCRecentListCell>(
        hub.messageTable()->cellForRowAtIndexPath({0, 0})));
    EXPECT_FALSE(hub.isOpen());
    EXPECT_FALSE(hub.selectIndex());

    // The section comes up closed, so its header shows and its contact does not.
    ASSERT_TRUE(drive("tap @linkBtn\nwait \"我的好友\"\nexpect-not \"周明远\""));
    EXPECT_EQ(hub.messageTable()->numberOfSections(), 1);
}

TEST_F(AlumniHubTest, EmptyOrFailedContactRepliesChangeNothing) {
    auto& hub = openHub();
    ASSERT_TRUE(drive("tap @linkBtn\nwait \"我的好友\""));
    // Taken after the first good reply; each case below must leave the map at this size.
    const auto filed = gSetting().imLinkManInfo().size();
    struct Case {
        const char* name;
        Json reply;
        const char* toast; // none for a reply that succeeds
    };
    // The toast does not repeat the service's "msg". A refusal without a code gets a fixed text,
    // and code 140200 gets its own.
    const Case cases[] = {
        {"empty items", {{"success", 1}, {"items", Json::array()}}, nullptr},
        {"refused without code", {{"success", 0}, {"msg", "服务器繁忙"}}, "获取校友信息失败"},
        {"refused with a code", {{"success", 0}, {"code", "140200"}, {"msg", "x"}}, "申请失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply(kTouchList, c.reply);
        const auto before = contactRequests();
        // Returning to the hub in the contacts mode asks again
        hub.showMenu();
        ASSERT_TRUE(drive("tap @addClassGroupBtn\nback"));
        hub.showMenu(); // the class-group entry leaves the menu open
        ASSERT_TRUE(waitFor([&] { return contactRequests() == before + 1; }));
        if (c.toast)
            EXPECT_TRUE(waitForToast(c.toast));
        else
            ASSERT_TRUE(test::runRoundTrip(m_main->server()));
        EXPECT_EQ(hub.linkArray().size(), 3u);
        EXPECT_EQ(gSetting().alumnsList().size(), 3u);
        EXPECT_EQ(gSetting().imLinkManInfo().size(), filed);
        ASSERT_TRUE(drive("expect \"我的校友会\""));
    }
}

TEST_F(AlumniHubTest, MenuEntriesOpenTheirScreens) {
    auto& hub = openHub();
    EXPECT_TRUE(hub.menuView()->isHidden());
    struct Case {
        const char* entry;
        const char* screen;
        bool menuStays;
    };
    const Case cases[] = {
        {"@addClassMateBtn", "添加校友", false},
        {"@addAlumnusBtn", "加入校友会", false},
        {"@addClassGroupBtn", "添加班级群组", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        hub.showMenu();
        ASSERT_FALSE(hub.menuView()->isHidden());
        ASSERT_TRUE(drive(std::string("tap ") + c.entry));
        ASSERT_TRUE(waitFor([&] { return top() != &hub; }));
        EXPECT_EQ(top()->title(), c.screen);
        ASSERT_TRUE(drive("back"));
        ASSERT_TRUE(waitFor([&] { return top() == &hub; }));
        EXPECT_EQ(hub.menuView()->isHidden(), !c.menuStays);
        // showMenu toggles. An entry that leaves the menu open needs this call to hide it, or the
        // next showMenu would close it instead of opening it.
        if (c.menuStays)
            hub.showMenu();
    }
}

TEST_F(AlumniHubTest, DeletingAConversationRemovesOnlyItsRow) {
    ASSERT_TRUE(receive("10003", "陈雨桐", "在吗", 120));
    ASSERT_TRUE(receive("10002", "周明远", "病例讨论", 60));
    auto& hub = openHub();
    ASSERT_TRUE(drive("wait \"陈雨桐\"\nwait \"周明远\""));
    ASSERT_EQ(hub.recentChats().size(), 2u);
    // Row 1 is 10003, sent 120 seconds ago against 60 for 10002. The table's edit callback is
    // called directly, without a swipe.
    hub.commitEditingStyle(*hub.messageTable(), platform::TableViewCellEditingStyle::Delete,
                           {0, 1});
    ASSERT_EQ(hub.recentChats().size(), 1u);
    EXPECT_EQ(hub.recentChats()[0]->otherId(), "10002");
    // Read again from the store: the deletion must reach the saved conversations, not just the
    // hub's list.
    const auto kept = store().getRecentChat("10001");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->otherId(), "10002");
    ASSERT_TRUE(drive("expect-not \"陈雨桐\""));
}
