// Alumni associations, their members and another user's profile through the UI driver, against
// the stand-in main service.
#include "UI/IM/screens/IMScreens.h"
#include "UI/IM/screens/WCSendMessageController.h"
#include "app/alumni/AddAlumnsViewController.h"
#include "app/alumni/AlumnsCell.h"
#include "app/alumni/AlumunsDetialViewController.h"
#include "app/alumni/UserInfoViewController.h"
#include "app/alumni/numberViewController.h"
#include "app/model/AlumnusDetial.h"
#include "app/model/AlumuiUserInfo.h"
#include "app/state/GlobalSetting.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "tests/alumni/AlumniNetworkStandin.h"
#include "tests/support/Barriers.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/SampleUsers.h"
#include "tests/support/ScreenTest.h"

namespace {

using Json = nlohmann::json;

class AlumniAssociationTest : public ScreenTest {
protected:
    // The service is in place before the sign-in and before any screen is made, so no request can
    // go out without a receiver.
    void SetUp() override {
        ScreenTest::SetUp();
        m_main = std::make_unique<test::AlumniNetworkStandin>();
        useService(m_main->server(), "/corvane", {"deviceId", "appVersion"});
        IMScreens::registerAll();
        signInAs("2010110101");
    }
    // The base comes down first, while the service it was given still exists; the sample user is
    // then removed from the global setting so that the next test starts signed out.
    void TearDown() override {
        ScreenTest::TearDown();
        m_main.reset();
        gSetting().setLoginUser(nullptr);
    }

    static void signInAs(const std::string& account) {
        // A failed assertion leaves only this function, not the calling test, which runs on with
        // the failure recorded.
        ASSERT_TRUE(test::SampleUsers::signIn(account)) << account;
    }
    // Shows a stack of a first screen, the hub's stand-in and the named screen.
    platform::NavigationController& show(const std::string& className,
                                         const ScreenSettings::Values& settings = {}) {
        auto nav = m_main->stackWith("AddGroupViewController");
        auto screen = platform::ScreenFactory::make(className);
        EXPECT_TRUE(screen) << className;
        // The settings go in before the push, so the screen already has its ids and flags when it
        // first appears.
        ScreenSettings::apply(*screen, settings);
        nav->pushViewController(std::move(screen), false);
        window->setRootViewController(nav);
        platform::UIDriver::settle();
        // The window holds the stack, so the reference is good until another root is set, which
        // the next show() does.
        return *nav;
    }
    // Touches the join button of the row showing this association.
    static bool tapJoin(AddAlumnsViewController& list, const std::string& name) {
        // Rows are matched by the exact name in the cell, and cells of another class are passed
        // over. The button of the matching row is fired directly; false means that no row carried
        // the name.
        const auto& table = *list.tableView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            auto cell =
                std::dynamic_pointer_cast<AlumnsCell>(table.cellForRowAtIndexPath({0, row}));
            if (cell && cell->nameL()->text() == name) {
                cell->joinBtn()->sendActions(platform::ControlEvent::TouchUpInside);
                return true;
            }
        }
        return false;
    }
    // Null when the top screen is of another class, so callers assert the result before using it.
    // The pointer does not keep the screen alive.
    template <class Screen> Screen* topAs() const { return dynamic_cast<Screen*>(top()); }

    std::unique_ptr<test::AlumniNetworkStandin> m_main;
};

TEST_F(AlumniAssociationTest, JoiningAnAssociationShowsTheServiceAnswerAndReturnsToTheHub) {
    struct Case {
        const char* name;
        const char* row; // the association applied to
        const char* alumniId;
        const char* toast;
    };
    // The order of the rows matters: the second applies to association 22 again and is told to
    // wait because the service still holds the application of the first.
    const Case cases[] = {
        {"new application", "北京校友会", "22", "申请成功，请等待审核"},
        {"applied before", "北京校友会", "22", "等待审核"},
        {"a member already", "广州校友会", "21", "您已经在这个校友会里了"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& nav = show("AddAlumnsViewController");
        ASSERT_TRUE(drive("wait \"广州校友会\"\nexpect \"上海校友会\"\nexpect \"岚川本地校友会\""));
        auto* list = topAs<AddAlumnsViewController>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->title(), "加入校友会");
        ASSERT_EQ(list->tableData().size(), 4u);
        // Earlier cases have already left bodies for this path, so exactly one more is expected
        // after the tap.
        const auto before = bodiesTo("/alumni/apply").size();
        ASSERT_TRUE(tapJoin(*list, c.row));
        EXPECT_TRUE(waitForToast(c.toast));
        const auto applied = bodiesTo("/alumni/apply");
        ASSERT_EQ(applied.size(), before + 1);
        EXPECT_EQ(applied.back(),
                  (Json{{"joinType", "3"}, {"targetId", c.alumniId}, {"userId", "10001"}}));
        // The list was the third screen; two left means that it has closed and the hub is on top,
        // as the title confirms.
        ASSERT_TRUE(waitFor([&] { return nav.viewControllers().size() == 2; }));
        EXPECT_EQ(top()->title(), "添加班级群组");
    }
}

TEST_F(AlumniAssociationTest, AJoinAnswerArrivingUnderTheDetailEndsTheListWithIt) {
    // Replaces the service's usual handler for this path with one that holds the answer until
    // release(), which gives the test time to open another screen on top.
    m_main->server().on("/corvane/alumni/apply", [this](const test::RecordedRequest&) {
        m_main->server().holdUntilReleased();
        return test::Reply::json(R"({"success":1,"code":"140220","items":[]})");
    });
    auto& nav = show("AddAlumnsViewController");
    ASSERT_TRUE(drive("wait \"上海校友会\""));
    auto* list = topAs<AddAlumnsViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tapJoin(*list, "上海校友会"));
    // Makes sure the application has arrived and is being held before the detail is opened over
    // the list.
    ASSERT_TRUE(m_main->server().waitForHeld(1));
    // The stack is now four deep: first screen, hub, list, detail. The answer belongs to the list,
    // yet the detail above must go too, leaving two.
    list->didSelectRowAtIndexPath(*list->tableView(), {0, 0});
    ASSERT_TRUE(drive("wait \"校友会详情\""));
    m_main->server().release();
    EXPECT_TRUE(waitForToast("申请成功，请等待审核"));
    ASSERT_TRUE(waitFor([&] { return nav.viewControllers().size() == 2; }));
    EXPECT_EQ(top()->title(), "添加班级群组");
}

TEST_F(AlumniAssociationTest, DetailShowsTheAssociationAndOpensItsMembersAndTheirProfiles) {
    // The zone holds until the end of the test; the date expected below depends on it.
    const test::DeviceZone zone("America/New_York");
    show("AddAlumnsViewController");
    ASSERT_TRUE(drive("wait \"北京校友会\"\ntap \"北京校友会\"\nwait \"校友会详情\""));
    auto* detail = topAs<AlumunsDetialViewController>();
    ASSERT_NE(detail, nullptr);
    // The title is on screen before the data is, so the detail's record is awaited before its
    // request and rows are examined.
    ASSERT_TRUE(waitFor([&] { return detail->alumnsInfo() != nullptr; }));
    EXPECT_EQ(bodiesTo("/alumni/info").back().value("alumniId", ""), "22");
    // The calendar year of the last evening of 2014 in New York, not the week's year
    ASSERT_TRUE(drive("expect \"2014-12-31\"\nexpect \"1人\"\nexpect "
                      "\"在京校友的家，定期组织学术沙龙与职业交流。\""));
    // Goes back to the list and opens a second association, so the count and members seen next
    // belong to 21 and not to the 22 shown before.
    ASSERT_TRUE(drive("back\nwait \"广州校友会\"\ntap \"广州校友会\"\nwait \"3人\"\ntap \"成员\""));
    ASSERT_TRUE(drive("wait \"成员列表\"\nwait \"周明远\"\nexpect \"林晓岚\"\nexpect \"陈雨桐\""));
    EXPECT_EQ(bodiesTo("/alumni/meber/list").back(),
              (Json{{"alumniId", "21"}, {"userId", "10001"}}));

    ASSERT_TRUE(drive("tap \"周明远\"\nwait \"基础医学院 人体解剖学\""));
    auto* profile = topAs<UserInfoViewController>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->title(), "校友信息");
    EXPECT_EQ(profile->uid(), "10002");
    // The profile asked for is the member's, not the signed-in user's
    EXPECT_EQ(bodiesTo("/user/info/detail").back(), (Json{{"userId", "10002"}}));
    ASSERT_TRUE(drive("expect \"1998\"\nexpect \"13957317731\"\nexpect \"副教授\""));
}

// Checks the static row and height functions on hand-made records, with no screen shown.
TEST_F(AlumniAssociationTest, DetailRowsAndHeights) {
    const test::DeviceZone zone("America/New_York");
    // 1420070400000 milliseconds is midnight UTC on 1 January 2015. New York is five hours behind,
    // at 19:00 on 31 December 2014, so the row must read 2014-12-31. That day falls in the first
    // ISO week of 2015, so a week-based year would give 2015-12-31.
    AlumnusDetial info(Json{{"alumniName", "北京校友会"},
                            {"createTime", "1420070400000"},
                            {"personNum", 12},
                            {"introduction", "在京校友的家"}});
    struct Case {
        platform::IndexPath row;
        const char* detail;
    };
    const Case cases[] = {
        {{0, 0}, ""},     {{1, 0}, "北京校友会"},   {{1, 1}, "2014-12-31"},
        {{1, 2}, "12人"}, {{2, 0}, "在京校友的家"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row.section) + "," + std::to_string(c.row.row));
        EXPECT_EQ(AlumunsDetialViewController::detailOf(info, c.row), c.detail);
    }
    AlumnusDetial empty(Json::object());
    // A missing creation time counts as zero, the start of 1970 in UTC, which is still the evening
    // before in New York. A missing member count leaves just the unit, without a number.
    EXPECT_EQ(AlumunsDetialViewController::detailOf(empty, {1, 1}), "1969-12-31");
    EXPECT_EQ(AlumunsDetialViewController::detailOf(empty, {1, 2}), "人");
    // An empty introduction does not collapse its row; it still has a height.
    EXPECT_EQ(AlumunsDetialViewController::introductionHeight(""), 46);
}

TEST_F(AlumniAssociationTest, AnIntroductionOfFiveThousandCharactersIsDrawnToItsLastWords) {
    const std::string introduction = fiveThousandCharacters("校友之家。");
    // Overrides the answer for the detail alone; the list the test passes through still comes from
    // the service's own data.
    reply("/alumni/info", {{"success", 1},
                           {"items",
                            {{{"alumniId", "22"},
                              {"alumniName", "北京校友会"},
                              {"personNum", 1},
                              {"introduction", introduction}}}}});
    show("AddAlumnsViewController");
    ASSERT_TRUE(drive("wait \"北京校友会\"\ntap \"北京校友会\"\nwait \"校友会详情\""));
    auto* detail = topAs<AlumunsDetialViewController>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitFor([&] { return detail->alumnsInfo() != nullptr; }));
    auto& table = *detail->tableView();
    // Takes a function rather than a label, so the cell can be asked for anew on each call. The
    // label is found by name among the cell's subviews, and null is returned when the cell or the
    // label is not there.
    EXPECT_TRUE(drawsLastLine(table, [&]() -> std::shared_ptr<platform::Label> {
        const auto cell = table.cellForRowAtIndexPath({2, 0});
        if (!cell)
            return nullptr;
        for (const auto& view : cell->contentView()->subviews())
            if (view->name() == "introductionLabel")
                return std::dynamic_pointer_cast<platform::Label>(view);
        return nullptr;
    }));
}

TEST_F(AlumniAssociationTest, MemberListAsksByItsTypeFlag) {
    // The row's id 1 and its userId 10003 differ, so the profile opened at the end shows which of
    // them was used. The userId is a number here, while the profile's uid is compared as text.
    const Json members = {
        {"success", 1},
        {"items", Json::array({{{"id", 1}, {"userId", 10003}, {"name", "陈雨桐"}}})}};
    reply("/classAndUsers/userInfo", members);
    struct Case {
        const char* name;
        ScreenSettings::Values settings;
        const char* path;
        Json fields;
        const char* shows; // a member, or the toast of an empty list
    };
    // Of the flags tried, only "Group" leads to the class path, where the id travels as "id"
    // instead of "alumniId". No flag and the unrelated "Class" both ask for association members.
    const Case cases[] = {
        {"association",
         {{"aid", "21"}},
         "/alumni/meber/list",
         {{"alumniId", "21"}, {"userId", "10001"}},
         "周明远"},
        {"other flag",
         {{"aid", "23"}, {"typeFlag", "Class"}},
         "/alumni/meber/list",
         {{"alumniId", "23"}, {"userId", "10001"}},
         "周明远"},
        {"class group",
         {{"aid", "1057"}, {"typeFlag", "Group"}},
         "/classAndUsers/userInfo",
         {{"id", "1057"}, {"userId", "10001"}},
         "陈雨桐"},
        {"no members",
         {{"aid", "24"}},
         "/alumni/meber/list",
         {{"alumniId", "24"}, {"userId", "10001"}},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted per path, because the association cases share one and each must add exactly one
        // request to it.
        const auto before = bodiesTo(c.path).size();
        show("numberViewController", c.settings);
        ASSERT_TRUE(waitFor([&] { return bodiesTo(c.path).size() == before + 1; }));
        EXPECT_EQ(bodiesTo(c.path).back(), c.fields);
        if (c.shows) {
            ASSERT_TRUE(drive(std::string("wait \"") + c.shows + "\""));
        } else {
            // An empty answer is announced by a toast, so the toast is awaited first and the table
            // is checked once the answer has been handled.
            EXPECT_TRUE(waitForToast("暂无成员"));
            EXPECT_TRUE(topAs<numberViewController>()->tableData().empty());
        }
    }
    // A class member's profile is asked for by the member's user id
    show("numberViewController", {{"aid", "1057"}, {"typeFlag", "Group"}});
    ASSERT_TRUE(drive("wait \"陈雨桐\"\ntap \"陈雨桐\"\nwait \"校友信息\""));
    ASSERT_NE(topAs<UserInfoViewController>(), nullptr);
    EXPECT_EQ(topAs<UserInfoViewController>()->uid(), "10003");
}

TEST_F(AlumniAssociationTest, ProfileChatButtonOpensAPersonChat) {
    show("UserInfoViewController", {{"uid", "10002"}});
    ASSERT_TRUE(
        drive("wait \"周明远\"\nexpect \"浙江省 杭州市\"\ntap \"发信息\"\nwait @chatTable"));
    // The chat's partner is filled from the profile that was shown: id, name and picture path must
    // all be those of 10002, not of the signed-in user.
    auto* chat = topAs<WCSendMessageController>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->chatOther()->otherId(), "10002");
    EXPECT_EQ(chat->chatOther()->revType(), "1");
    EXPECT_EQ(chat->chatOther()->nickName(), "周明远");
    EXPECT_EQ(chat->chatOther()->header(), "/upload/head/10002.png");
}

TEST_F(AlumniAssociationTest, FriendRequestsShowTheServiceAnswer) {
    struct Case {
        const char* name;
        const char* account; // who asks
        const char* uid;     // whom
        const char* text;
        const char* toast; // none: accepted, back on the hub
    };
    // The first row is refused on the screen itself and sends nothing; the next two are refused by
    // the service, which shows in a request being recorded. The last signs in as another account,
    // since the usual one already has 10003 as a friend.
    const Case cases[] = {
        {"no text", "2010110101", "10002", "", "请输入验证信息！"},
        {"a friend already", "2010110101", "10003", "我是晓岚", "对方已经在你的好友列表里了"},
        {"oneself", "2010110101", "10001", "加我", "您不能添加自己为好友"},
        {"accepted", "T0328", "10003", "周老师好，我是雨桐的导师", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(c.account);
        const auto before = bodiesTo("/friendInfo/apply").size();
        auto& nav = show("UserInfoViewController", {{"uid", c.uid}});
        auto* profile = topAs<UserInfoViewController>();
        ASSERT_NE(profile, nullptr);
        // Waiting for the profile keeps this test to the ordinary case, with the data loaded;
        // asking before it arrives is covered separately.
        ASSERT_TRUE(waitFor([&] { return profile->userInfo() != nullptr; }));
        EXPECT_TRUE(profile->alertView()->isHidden());
        ASSERT_TRUE(drive("tap \"加好友\"\nwait @addContentTV"));
        // With no text to type, the field is left untouched, so the first case sends the form
        // exactly as it opens.
        if (*c.text) {
            ASSERT_TRUE(drive(std::string("type @addContentTV \"") + c.text + "\""));
        }
        ASSERT_TRUE(drive("tap @sendBtn"));
        if (c.toast) {
            EXPECT_TRUE(waitForToast(c.toast));
        }
        // The panel stays open for another try and the request count has not moved, so there is no
        // body to examine and the case ends here.
        if (!*c.text) {
            EXPECT_FALSE(profile->alertView()->isHidden());
            EXPECT_EQ(bodiesTo("/friendInfo/apply").size(), before);
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return bodiesTo("/friendInfo/apply").size() == before + 1; }));
        const auto sent = bodiesTo("/friendInfo/apply").back();
        EXPECT_EQ(sent.value("friendId", ""), c.uid);
        // The text the user typed travels in the field rejectReason.
        EXPECT_EQ(sent.value("rejectReason", ""), c.text);
        // A refusal by the service closes the panel but keeps the profile on top; an acceptance,
        // below, leaves the profile altogether.
        if (c.toast) {
            EXPECT_TRUE(profile->alertView()->isHidden());
            EXPECT_EQ(top(), profile);
        } else {
            // Back to the hub, the second screen of the stack
            ASSERT_TRUE(waitFor([&] { return nav.viewControllers().size() == 2; }));
            EXPECT_EQ(top()->title(), "添加班级群组");
        }
    }
}

TEST_F(AlumniAssociationTest, FriendRequestBeforeTheProfileArrivesNamesTheUserShown) {
    // An answer with no items leaves the profile without a record, so the id in the request can
    // only come from the uid the screen was given.
    reply("/user/info/detail", {{"success", 1}, {"items", Json::array()}});
    show("UserInfoViewController",
         {{"uid", "10003"}, {"flag", UserInfoViewController::kMakeFriendBefore}});
    auto* profile = topAs<UserInfoViewController>();
    ASSERT_NE(profile, nullptr);
    // With this flag the request panel is open from the start, without a tap on the add button.
    EXPECT_FALSE(profile->alertView()->isHidden());
    ASSERT_TRUE(waitFor([&] { return !bodiesTo("/user/info/detail").empty(); }));
    // Three spaces are not an empty text: the form accepts them and one request goes out, unlike
    // the untouched field in the test above.
    ASSERT_TRUE(drive("expect \"学年\"\ntype @addContentTV \"   \"\ntap @sendBtn"));
    EXPECT_TRUE(waitForToast("对方已经在你的好友列表里了"));
    ASSERT_EQ(bodiesTo("/friendInfo/apply").size(), 1u);
    EXPECT_EQ(bodiesTo("/friendInfo/apply")[0].value("friendId", ""), "10003");
    EXPECT_EQ(profile->userInfo(), nullptr);
}

// An accepted request returns to the second screen when there is one below, else to the screen
// below; a profile alone on its stack stays.
TEST_F(AlumniAssociationTest, AcceptedFriendRequestPopsWithinTheStack) {
    signInAs("T0328");
    struct Case {
        const char* name;
        int screensBelow;
        std::size_t left;
    };
    // The stack holds the screens below plus the profile. "deep" starts at 4 and goes back to the
    // second, leaving 2; "above the first" starts at 2 and drops the profile, leaving 1; "alone"
    // has nowhere to go and stays at 1.
    const Case cases[] = {{"alone", 0, 1}, {"above the first", 1, 1}, {"deep", 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto profile = std::make_shared<UserInfoViewController>();
        profile->setUid("10003");
        std::vector<std::shared_ptr<platform::ViewController>> stack;
        for (int i = 0; i < c.screensBelow; ++i)
            stack.push_back(std::make_shared<platform::ViewController>());
        // Added last, which makes the profile the top of the stack.
        stack.push_back(profile);
        auto nav = std::make_shared<platform::NavigationController>();
        nav->setViewControllers(stack, false);
        window->setRootViewController(nav);
        platform::UIDriver::settle();
        const auto before = bodiesTo("/friendInfo/apply").size();
        ASSERT_TRUE(drive("tap \"加好友\"\ntype @addContentTV \"你好\"\ntap @sendBtn"));
        ASSERT_TRUE(waitFor([&] { return bodiesTo("/friendInfo/apply").size() == before + 1; }));
        // The request being recorded does not mean that its answer has been handled. The "alone"
        // case has 1 screen before and after, so there is no change to wait for; a further round
        // trip and a settle come before the count instead.
        ASSERT_TRUE(test::runRoundTrip(m_main->server()));
        platform::UIDriver::settle();
        EXPECT_EQ(nav->viewControllers().size(), c.left);
    }
}

} // namespace
