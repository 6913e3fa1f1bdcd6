/*
 * Checks where the home screen's buttons lead for different users: which screen opens, with what
 * title, and which toast explains a refusal. The home screen is shown once in the set-up. A case
 * then returns to it, sets the signed-in user directly, runs one button and reads the result. The
 * toast is read right after the action and the navigation stack only after the pending work has
 * run. The feature screens are replaced by FeatureStandIn, which reports the class name it was
 * opened for, so the routing is tested without the features themselves.
 */
#include "tests/home/FeatureStandIn.h"
#include "tests/home/HomeFixture.h"

#include "app/account/MsgViewController.h"
#include "app/base/HtmlViewerController.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastOverlay.h"
#include "tests/support/ReplacedScreens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace test {
namespace {

// What the guards look at. In the cases below roleType "1" is a teacher and "2" a student. A
// registerType of "2" passes the campus check, "1" brings the note about not being a digital
// campus user, and an empty or other value opens nothing and says nothing.
struct Who {
    const char* account; // nullptr: signed out
    const char* registerType;
    const char* roleType;
};
constexpr Who kSignedOut{nullptr, "", ""};
constexpr Who kStudent{"2010110101", "2", "2"};
constexpr Who kStudentOutsideCampus{"2010110101", "1", "2"};
// The four teachers share one account and differ only in registerType, so a different result in
// the mail and card cases comes from that value alone.
constexpr Who kTeacher{"T0328", "2", "1"};
constexpr Who kTeacherOutsideCampus{"T0328", "1", "1"};
constexpr Who kTeacherUnregistered{"T0328", "", "1"};
constexpr Who kTeacherOtherType{"T0328", "3", "1"};

class HomeTilesTest : public HomeFixture {
protected:
    // The registration is made before the home screen is shown. The wait for the carousel lets the
    // header change happen now and not in the middle of a test that taps or scrolls.
    void SetUp() override {
        HomeFixture::SetUp();
        m_standIns = std::make_unique<FeatureStandIn::Registration>();
        showHome();
        ASSERT_TRUE(waitFor([&] { return home().topScrollView() != nullptr; }));
    }
    // Sets the user in the global setting without going through the sign-in screen or its request.
    // A null account signs out, and the two types are then ignored.
    void become(const Who& who) {
        if (!who.account) {
            gSetting().setLoginUser(nullptr);
            return;
        }
        // The sample account supplies the rest of the user's data, and the types from the case
        // replace its own.
        auto user = SampleUsers::user(who.account);
        ASSERT_TRUE(user);
        user->setRegisterType(who.registerType);
        user->setRoleType(who.roleType);
        gSetting().setLoginUser(user);
    }
    // Back to the home screen with no toast showing.
    void reset() {
        homeStack().popToRootViewControllerAnimated(false);
        platform::ToastOverlay::dismissAfterDelay(0);
        // Dismissing with no delay still needs the loop to run. A toast that is left over would be
        // read as the result of the next case.
        ASSERT_TRUE(waitFor([] { return !platform::ToastOverlay::current(); }));
        platform::UIDriver::settle();
    }

    std::unique_ptr<FeatureStandIn::Registration> m_standIns;
};

// Each row is one button pressed by one kind of user. Several rows differ only in the user, which
// shows the single guard that changes the result.
TEST_F(HomeTilesTest, EachButtonOpensItsFeatureBehindItsGuards) {
    using Action = std::function<void(MainViewController&)>;
    // Calls the menu handler with a number and no button, so that numbers just outside the tiles,
    // 999 and 1008, can be tried too.
    auto tag = [](int value) { return [value](MainViewController& h) { h.menuAction(value); }; };
    // Presses a button by the name of its action. The name is a string literal, so keeping the
    // bare pointer in the lambda is fine.
    auto named = [this](const char* action) {
        return [this, action](MainViewController&) { pressHomeButton(action); };
    };
    struct Case {
        const char* name;
        Who who;
        Action action;
        const char* opens; // the feature's class, "sign-in" for the user centre, "" for nothing
        const char* title;
        const char* toast; // the last toast, "" for none
    };
    // The rows also fix how the guards combine. For the scores the campus note does not stop a
    // student, while for the mail it does. A teacher outside the campus meets two guards on the
    // scores, and the refusal is the toast that remains. The duty calendar and the meetings refuse
    // a student with the same text.
    const Case cases[] = {
        {"scores need a sign-in", kSignedOut, named("score"), "sign-in", "用户中心",
         "需要登录后才能查看哦~"},
        {"scores for a student", kStudent, named("score"), "ScoreViewController", "成绩查询", ""},
        {"a student outside the campus gets the note, then the scores", kStudentOutsideCampus,
         named("score"), "ScoreViewController", "成绩查询", "您还不是数字化校园用户"},
        {"a teacher outside the campus: the refusal replaces the note", kTeacherOutsideCampus,
         named("score"), "", "", "只有学生才能查看成绩哦~"},
        {"timetable refuses a teacher", kTeacher, named("classTable"), "", "",
         "只有学生才能查看课表哦~"},
        {"duty calendar refuses a student with the meeting text", kStudent, named("duty"), "", "",
         "只有教师才能查看会议安排哦~"},
        {"duty calendar for a teacher", kTeacher, named("duty"), "CalendarViewController",
         "我的日程", ""},
        {"meetings for a teacher", kTeacher, tag(1006), "MeetingViewController", "会议日程", ""},
        {"meetings refuse a student", kStudent, tag(1006), "", "", "只有教师才能查看会议安排哦~"},
        {"mail refuses a student", kStudent, tag(1000), "", "", "只有教师才能使用邮箱呦~"},
        {"mail: nothing for an unregistered teacher", kTeacherUnregistered, tag(1000), "", "", ""},
        {"mail: the note and nothing outside the campus", kTeacherOutsideCampus, tag(1000), "", "",
         "您还不是数字化校园用户"},
        {"card: nothing for another registration type", kTeacherOtherType, tag(1007), "", "", ""},
        {"yellow book needs a sign-in", kSignedOut, tag(1002), "sign-in", "用户中心",
         "需要登录后才能查看哦~"},
        {"yellow book signed in", kTeacherOtherType, tag(1002), "YellowBookViewController",
         "校园黄页", ""},
        {"university news for anyone", kSignedOut, tag(1001), "NewsViewController", "岚大新闻", ""},
        {"notices", kSignedOut, tag(1003), "NewsViewController", "通知公告", ""},
        {"bus times", kSignedOut, tag(1004), "BusTimeViewController", "班车时刻表", ""},
        {"under construction", kTeacher, tag(1005), "", "", "正在建设中，敬请期待~"},
        {"tag 999", kTeacher, tag(999), "", "", ""},
        {"tag 1008", kTeacher, tag(1008), "", "", ""},
        {"duty rota for anyone", kSignedOut, named("onDuty"), "CalendarViewController", "青桐校区",
         ""},
        {"history", kSignedOut, named("history"), "HistoryViewController", "掌上校史", ""},
        {"anniversary news", kSignedOut, named("xqNews"), "NewsViewController", "校庆新闻", ""},
        {"free classrooms", kSignedOut, named("freeRoom"), "EmptyViewController", "空闲教室", ""},
        {"anniversary programme", kSignedOut, named("schoolDay"), "SchoolDayViewController",
         "校庆安排", ""},
        {"campus news", kSignedOut, named("heartNewsAction"), "NewsViewController", "校园新闻", ""},
        {"videos", kSignedOut, named("videoAction"), "VideoViewController", "校庆视频", ""},
        {"album", kSignedOut, named("patyImg"), "PatyImageViewController", "宣传画册", ""},
        {"alumni news", kSignedOut, named("alumnusNews"), "NewsViewController", "校友新闻", ""},
        {"alumni mien", kSignedOut, named("alumnusMien"), "NewsViewController", "校友风采", ""},
        {"alumni gatherings", kSignedOut, named("alumnusTogether"), "NewsViewController",
         "校友聚会", ""},
        {"alumni hub needs a sign-in", kSignedOut, named("alumnus"), "sign-in", "用户中心",
         "需要登录后才能查看哦~"},
        {"alumni hub", kStudent, named("alumnus"), "AlumnusViewController", "校友会", ""},
        {"clubs need a sign-in", kSignedOut, named("club"), "sign-in", "用户中心",
         "需要登录后才能查看哦~"},
        {"clubs", kStudent, named("club"), "ClubViewController", "我的社团", ""},
        {"donations without a sign-in", kSignedOut, named("donate"), "DonateViewController",
         "爱心捐赠", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the user changes and the button is pressed, so each row starts with the
        // home screen alone on the stack and no toast.
        reset();
        become(c.who);
        c.action(home());
        // Read before the loop runs on, while the toast is still the one from this action. No
        // toast at all counts as "".
        EXPECT_EQ(toast().value_or(""), c.toast);
        platform::UIDriver::settle();
        const std::string opens = c.opens;
        if (opens.empty()) {
            // One controller is the home screen itself, so nothing was pushed.
            EXPECT_EQ(homeStack().viewControllers().size(), 1u);
        } else if (opens == "sign-in") {
            auto* centre = dynamic_cast<MsgViewController*>(top());
            ASSERT_TRUE(centre);
            EXPECT_EQ(centre->flag(), "1");
        } else {
            auto* screen = dynamic_cast<FeatureStandIn*>(top());
            ASSERT_TRUE(screen);
            EXPECT_EQ(screen->featureClass(), opens);
            EXPECT_EQ(screen->title(), c.title);
        }
        // The card row has a user whose type must stop before the card service is asked. The
        // requests are never cleared here, so a stray one fails its own row and those after it.
        EXPECT_TRUE(m_card.requests().empty()) << "no card sign-in";
    }
}

// Goes through real taps where the table above calls the actions. One tile is found by its text
// and one by its name, and a back step after each returns to the home screen.
TEST_F(HomeTilesTest, ButtonsOnScreenRunTheirFeature) {
    become(kStudent);
    drive("tap \"岚大新闻\"\nexpect \"岚大新闻\"\nback\ntap @menu1003\nexpect \"通知公告\"\nback");
    EXPECT_EQ(homeStack().viewControllers().size(), 1u);
}

// A screen a feature folder registers under the class name the home button names.
class RegisteredFeatureScreen final : public platform::ViewController {};

TEST_F(HomeTilesTest, AButtonOpensTheScreenRegisteredUnderItsFeaturesClassName) {
    {
        // The replacement goes out of scope before the loop settles, so the screen has to be
        // chosen and made during the tap itself.
        ReplacedScreens registered;
        registered.replace<RegisteredFeatureScreen>("NewsViewController");
        drive("tap @menu1001");
    }
    platform::UIDriver::settle();
    auto* screen = dynamic_cast<RegisteredFeatureScreen*>(top());
    ASSERT_TRUE(screen);
    // The class above sets no title, so this one must come from the home button.
    EXPECT_EQ(screen->title(), "岚大新闻");
    reset();

    ReplacedScreens unregistered;
    // An empty maker in place of the screen: the name then leads to nothing, and the tap has to be
    // ignored.
    unregistered.replace("NewsViewController", {});
    drive("tap @menu1001");
    platform::UIDriver::settle();
    EXPECT_EQ(homeStack().viewControllers().size(), 1u) << "unregistered: nothing opens";
}

TEST_F(HomeTilesTest, TheLastTileIsReachedByScrolling) {
    // Uses run and not drive because the step is meant to fail, and its result is what is checked.
    EXPECT_FALSE(run("tap \"爱心捐赠\"").ok) << "below the fold";
    // The tile and the title of the screen it opens have the same text. Waiting for the navigation
    // title first makes sure that the text is looked for on the new screen.
    drive("scroll @container 0 -650\ntap \"爱心捐赠\"\nwait @navigationTitle\n"
          "expect \"爱心捐赠\"\nback");
    EXPECT_EQ(homeStack().viewControllers().size(), 1u);
}

TEST_F(HomeTilesTest, MailAndPanoramaOpenTheirPagesWithTheUsersDataEncoded) {
    auto user = SampleUsers::user("T0328");
    ASSERT_TRUE(user);
    // A domain with & and = in it. Put into the address unencoded, it would end at the & and add a
    // parameter x with the value 1.
    user->setDomain("lanyi.edu.cn&x=1");
    gSetting().setLoginUser(user);
    home().menuAction(1000);
    platform::UIDriver::settle();
    auto* mail = dynamic_cast<HtmlViewerController*>(top());
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->titleStr(), "邮箱");
    // The & becomes %26 and the = becomes %3D, while the & signs between the parameters stay as
    // they are.
    const std::string address =
        m_main.url("/portal/mail.jsp?userid=T0328&mailUserId=zhoumy&domain=lanyi.edu.cn%26x%3D1");
    EXPECT_TRUE(waitFor([&] { return mail->uurl() == address; }));
    ASSERT_TRUE(waitFor([&] { return !requestsAt("/portal/mail.jsp").empty(); }));
    const auto opened = requestsAt("/portal/mail.jsp").front();
    EXPECT_EQ(opened.queryValue("userid"), "T0328");
    EXPECT_EQ(opened.queryValue("domain"), "lanyi.edu.cn&x=1");
    // The service reads the domain back whole and sees no separate x, so the value arrived as one
    // parameter.
    EXPECT_FALSE(opened.queryValue("x"));
    reset();

    pressHomeButton("map");
    platform::UIDriver::settle();
    auto* panorama = dynamic_cast<HtmlViewerController*>(top());
    ASSERT_TRUE(panorama);
    EXPECT_EQ(panorama->titleStr(), "校园实景");
    // The whole address is compared, so the panorama must open without any user data, although a
    // user is still signed in.
    EXPECT_TRUE(waitFor([&] { return panorama->uurl() == m_main.url("/pages/panorama.html"); }));
}

} // namespace
} // namespace test
