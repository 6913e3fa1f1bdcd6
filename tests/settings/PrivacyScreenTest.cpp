/*
 * Checks a screen of switches that a type string turns into either four privacy settings or three
 * reminder settings. Data is followed both ways: from a loaded record to the switch positions, and
 * from a tap to a save of one field and back into the record. The screen is pushed straight onto
 * the main stack after signing in, so a test sets its replies before opening it. Requests are
 * cleared just before the step whose traffic is counted.
 */
#include "tests/settings/SettingsFixture.h"

#include "app/state/GlobalSetting.h"
#include "app/model/Privacy.h"
#include "app/model/Remind.h"
#include "app/settings/PrivacyViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"

namespace test {
namespace {

using nlohmann::json;
using States = std::vector<bool>;

class PrivacyScreenTest : public SettingsFixture {
protected:
    PrivacyViewController& open(const char* type) {
        auto screen = std::make_shared<PrivacyViewController>();
        // The type is set before the push, because it decides which record is loaded and how many
        // rows appear.
        screen->setType(type);
        m_shell->mainCtrl()->pushViewController(screen, false);
        platform::UIDriver::settle();
        // The local pointer ends here, so the reference is good only while the stack, or a pointer
        // kept by the test, owns the screen.
        return *screen;
    }
    // Switches are found by row, as in "@switch0". The result is null when no such switch is on
    // screen.
    std::shared_ptr<platform::Switch> toggle(int row) const {
        return std::dynamic_pointer_cast<platform::Switch>(
            driver->find("@switch" + std::to_string(row)));
    }
    States states(std::size_t rows) const {
        States on;
        for (std::size_t row = 0; row < rows; ++row) {
            const auto shown = toggle(static_cast<int>(row));
            // A row without a switch reads as off, so polling can start before the rows exist.
            on.push_back(shown && shown->isOn());
        }
        return on;
    }
    // Wraps one record as a successful reply; a null record becomes an empty list, not a list
    // holding null.
    static json list(json record) {
        return {{"success", 1},
                {"items", record.is_null() ? json::array() : json::array({record})}};
    }
};

TEST_F(PrivacyScreenTest, SwitchesShowTheLoadedRecord) {
    signInAs("2010110101");
    struct Case {
        const char* name;
        const char* type;
        json reply;
        States shown;
    };
    // The rows are validation, friends, class and alumni, and their codes do not agree on what
    // means on. For friends "1" is off and 0 is on, while for alumni "0" is off and 1 is on; class
    // "2" is off, yet validation "2" is on. An empty field is on, and numbers are read like
    // strings.
    const Case cases[] = {
        {"friends 1 is off, empty class and validation are on",
         "privacy",
         list({{"validation", ""}, {"friends", "1"}, {"classStudent", ""}, {"alumnus", "0"}}),
         {true, false, true, false}},
        {"class 2 is off, validation 2 is on, friends 0 is on",
         "privacy",
         list({{"validation", "2"}, {"friends", 0}, {"classStudent", "2"}, {"alumnus", 1}}),
         {true, true, false, true}},
        {"an empty list leaves every switch on",
         "privacy",
         list(nullptr),
         {true, true, true, true}},
        {"a reply of the wrong shape leaves every switch on",
         "privacy",
         json{{"success", 1}, {"items", "none"}},
         {true, true, true, true}},
        {"sound off",
         "remind",
         list({{"notification", "1"}, {"voice", "0"}, {"vibration", ""}}),
         {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            std::string(c.type) == "privacy" ? "/privacySettings/list" : "/msgRemind/list";
        reply(path, c.reply);
        standin().clearRequests();
        auto& screen = open(c.type);
        ASSERT_TRUE(waitFor([&] { return mainRequests(path).size() == 1; }));
        // Some cases expect every switch on, which may already be true before the answer is
        // handled, so the screen settles before the states are compared.
        platform::UIDriver::settle();
        EXPECT_EQ(ownFields(mainRequests(path)[0]), (json{{"userId", "10001"}}));
        EXPECT_TRUE(waitFor([&] { return states(c.shown.size()) == c.shown; }));
        EXPECT_EQ(screen.tableData().size(), c.shown.size());
        // Leaves the screen so that the next case loads its own record.
        drive("back");
    }
}

TEST_F(PrivacyScreenTest, AChangeSendsOnlyItsFieldAndAReloadShowsIt) {
    signInAs("2010110101");
    struct Case {
        const char* type;
        int row;
        const char* path;
        json sent;
        // The changed field of the loaded record, or "(none)" without one.
        std::string (*loaded)(const PrivacyViewController& screen);
        const char* saved;
    };
    const Case cases[] = {
        {.type = "privacy",
         .row = 1,
         .path = "/privacySettings/updateORinsert",
         .sent = {{"userId", "10001"}, {"friend", "0"}},
         .loaded =
             [](const PrivacyViewController& s) {
                 return s.privacyStatus() ? s.privacyStatus()->friends() : "(none)";
             },
         .saved = "0"},
        {.type = "privacy",
         .row = 2,
         .path = "/privacySettings/updateORinsert",
         .sent = {{"userId", "10001"}, {"classStudent", "0"}},
         .loaded =
             [](const PrivacyViewController& s) {
                 return s.privacyStatus() ? s.privacyStatus()->classStudent() : "(none)";
             },
         .saved = "0"},
        {.type = "remind",
         .row = 1,
         .path = "/msgRemind/updateORinsert",
         .sent = {{"userId", "10001"}, {"voice", "1"}},
         .loaded =
             [](const PrivacyViewController& s) {
                 return s.remindStatus() ? s.remindStatus()->voice() : "(none)";
             },
         .saved = "1"},
        {.type = "remind",
         .row = 2,
         .path = "/msgRemind/updateORinsert",
         .sent = {{"userId", "10001"}, {"vibration", "0"}},
         .loaded =
             [](const PrivacyViewController& s) {
                 return s.remindStatus() ? s.remindStatus()->vibration() : "(none)";
             },
         .saved = "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.row));
        auto& screen = open(c.type);
        // Waits for the record first, since loading it can still move the switch whose position is
        // read next.
        ASSERT_TRUE(waitFor([&] { return c.loaded(screen) != "(none)"; }));
        const bool before = toggle(c.row)->isOn();
        standin().clearRequests();
        ASSERT_TRUE(drive("tap @switch" + std::to_string(c.row)));
        ASSERT_TRUE(waitFor([&] { return mainRequests(c.path).size() == 1; }));
        EXPECT_EQ(ownFields(mainRequests(c.path)[0]), c.sent);
        // Saved: the loaded record holds the change, so a reload shows it.
        EXPECT_TRUE(waitFor([&] { return c.loaded(screen) == c.saved; }));
        screen.tableView()->reloadData();
        platform::UIDriver::settle();
        // Compared after the reload, so the position has to come from the record and not merely
        // from the tap.
        EXPECT_EQ(toggle(c.row)->isOn(), !before);
        drive("back");
    }
    // The service holds the change: a new screen shows it.
    auto& again = open("privacy");
    // Rows 1 and 2 carry the two privacy changes made above; rows 0 and 3 are as the service first
    // had them.
    EXPECT_TRUE(waitFor([&] { return states(4) == States{true, true, false, false}; }));
    EXPECT_EQ(again.privacyStatus()->friends(), "0");
}

TEST_F(PrivacyScreenTest, ARefusedSaveShowsTheFailureAndMovesBack) {
    signInAs("2010110101");
    reply("/msgRemind/updateORinsert", {{"success", 0}, {"msg", "服务器繁忙"}});
    auto& screen = open("remind");
    ASSERT_TRUE(waitFor([&] { return screen.remindStatus() != nullptr; }));
    // Starting from on makes the final check meaningful: the tap turns it off, so on again means
    // it was moved back.
    ASSERT_TRUE(toggle(0)->isOn());
    ASSERT_TRUE(drive("tap @switch0"));
    EXPECT_TRUE(waitForToast("设置保存失败"));
    // One request only: moving the switch back does not trigger a save of its own.
    EXPECT_EQ(mainRequests("/msgRemind/updateORinsert").size(), 1u);
    EXPECT_TRUE(waitFor([&] { return toggle(0)->isOn(); })) << "back where the service has it";
    EXPECT_EQ(screen.remindStatus()->notification(), "1");
}

// Signed out while the switches are open, the screen leaves the stack; a switch that still
// reaches it sends nothing and prompts to sign in.
TEST_F(PrivacyScreenTest, ASignOutWhileOpenTakesTheScreenAndItsSwitchesSendNothing) {
    signInAs("2010110101");
    auto& screen = open("privacy");
    // Keeps the screen alive after the stack drops it, so the direct call below still has a valid
    // object.
    const auto kept = screen.shared_from_this();
    ASSERT_TRUE(waitFor([&] { return screen.privacyStatus() != nullptr; }));
    gSetting().setLoginUser(nullptr); // the chat client's forced sign-out
    // Cleared before settling, so a request sent while the screen leaves the stack would be
    // noticed.
    standin().clearRequests();
    platform::UIDriver::settle();
    EXPECT_EQ(m_shell->mainCtrl()->viewControllers().size(), 1u);
    // The handler is called directly because the switch can no longer be tapped. Row 3 is a valid
    // privacy row, so only the missing user stops the save.
    screen.privacySwitchAction(3, false);
    EXPECT_TRUE(waitForToast("需要登录后才能查看哦~"));
    EXPECT_TRUE(waitFor([this] { return selectedTab() == 1; }));
    EXPECT_TRUE(standin().requests().empty());
    // And a tag outside the rows sends nothing either.
    signInAs("2010110101");
    screen.privacySwitchAction(4, true);
    screen.privacySwitchAction(-1, true);
    platform::UIDriver::settle();
    EXPECT_TRUE(standin().requests().empty());
}

} // namespace
} // namespace test
