#include "tests/alumni/ClassmateFixture.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/alumni/AddClassmateViewController.h"
#include "app/alumni/ClassmateCell.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/FacultyViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/PXLibrary/RecordingDelegate.h"
#include "tools/standin/ClassmateService.h"

namespace test {
namespace {

using nlohmann::json;

class ClassmateScreenTest : public ClassmateFixture {
protected:
    AddClassmateViewController& openSearch() {
        return open<AddClassmateViewController>("AddClassmateViewController");
    }
    // Names in row order, so comparing them with an expected list checks the order of the results
    // too.
    static std::vector<std::string> names(const AddClassmateViewController& screen) {
        std::vector<std::string> all;
        for (const auto& found : screen.tableData())
            all.push_back(found.name);
        return all;
    }
    // Year 2010, 临床医学 and the class through the pickers, in class mode.
    void chooseClass(AddClassmateViewController& screen, const std::string& className) {
        // The order matters: the class picker refuses to open until a year and a faculty are
        // chosen. The ASSERT macros need a void function, and a failure here leaves this helper
        // but not the test that called it.
        ASSERT_TRUE(drive("tap @classFindBtn"));
        ASSERT_TRUE(chooseYear(screen, "2010"));
        ASSERT_TRUE(
            drive("tap @deptBtn\nwait \"临床医学院 临床医学\"\ntap \"临床医学院 临床医学\""));
        // The picker closes itself after a choice. The next tap has to wait until the search
        // screen is on top again, or it would look for its button on the wrong screen.
        ASSERT_TRUE(waitFor([&] { return top() == &screen; }));
        ASSERT_TRUE(drive("tap @classBtn\nwait \"" + className + "\"\ntap \"" + className + "\""));
        ASSERT_TRUE(waitFor([&] { return top() == &screen; }));
    }
    // The make-friend button of the row with this name.
    std::shared_ptr<platform::Button> makeFriendButton(AddClassmateViewController& screen,
                                                       const std::string& name) {
        // Asks the table for its cells row by row and compares the name label, so the button found
        // belongs to that person's row. Null when no row carries the name; with two rows of one
        // name the first wins.
        auto& table = *screen.tableView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            auto cell =
                std::dynamic_pointer_cast<ClassmateCell>(table.cellForRowAtIndexPath({0, row}));
            if (cell && cell->nameL()->text() == name)
                return cell->makeFriendBtn();
        }
        return nullptr;
    }
};

TEST_F(ClassmateScreenTest, FoundByNameOrPhoneWithOnlyTheKeysTyped) {
    auto& screen = openSearch();
    EXPECT_EQ(screen.title(), "添加校友");
    EXPECT_TRUE(screen.findsExact());
    struct Case {
        const char* name;
        const char* tel;
        json sentFields;
        std::vector<std::string> found;
        const char* toast;
    };
    // A null sentFields means that the form check must stop the search before a request. The cases
    // share one screen, and neighbouring cases that search expect different lists, so rows left
    // from the case before cannot pass for the new result.
    const Case cases[] = {
        {"", "", nullptr, {}, "请输入姓名或电话号码"},
        {"晓岚", "", {{"uname", "晓岚"}}, {"林晓岚", "王晓岚"}, nullptr},
        {"", "13826005512", {{"mobile", "13826005512"}}, {"王海峰"}, nullptr},
        {"晓岚",
         "13533812290",
         {{"uname", "晓岚"}, {"mobile", "13533812290"}},
         {"王晓岚"},
         nullptr},
        {"欧阳", "", {{"uname", "欧阳"}}, {}, "暂未查询到该校友!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.tel);
        // Without this the bodies of earlier cases would still be counted in the comparison below.
        standin().clearRequests();
        // Both fields are typed in each case, the empty ones too, so that nothing stays from the
        // case before: the phone search must not send the name typed one case earlier.
        ASSERT_TRUE(
            drive(std::string("type @nameL \"") + c.name + "\"\ntype @telL \"" + c.tel + "\""));
        screen.exactFindAction();
        // For the name nobody has, the toast is also the sign that the reply is in; an empty list
        // alone could be seen before it.
        if (c.toast) {
            EXPECT_TRUE(waitForToast(c.toast));
        }
        if (c.sentFields.is_null()) {
            EXPECT_TRUE(bodiesTo("/alumni/alumnFriendList").empty());
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return names(screen) == c.found; })) << names(screen).size();
        // Compares whole bodies, so an empty key sent along with the typed one would fail, and so
        // would a second request.
        EXPECT_EQ(bodiesTo("/alumni/alumnFriendList"), std::vector<json>{c.sentFields});
    }
}

TEST_F(ClassmateScreenTest, FoundByClassThroughThePickers) {
    auto& screen = openSearch();
    // Class mode with nothing chosen: the query is refused with a toast.
    ASSERT_TRUE(drive("tap @classFindBtn\ntap @queryBtn"));
    EXPECT_TRUE(waitForToast("请选择班级"));
    // The class picker needs a year and a faculty first.
    ASSERT_TRUE(drive("tap @classBtn"));
    EXPECT_TRUE(waitForToast("请先选择入学年份"));
    ASSERT_TRUE(chooseYear(screen, "2010"));
    ASSERT_TRUE(drive("tap @classBtn"));
    EXPECT_TRUE(waitForToast("请先选择院系专业"));
    EXPECT_EQ(top(), &screen);

    chooseClass(screen, "2010级临床医学1班");
    EXPECT_EQ(screen.selectedClass(), "2010级临床医学1班");
    // One body in the list also proves that the two refused taps on the class button asked for
    // nothing. The faculty chosen by its text goes out as its id, 3.
    EXPECT_EQ(bodiesTo("/classInfo/list"),
              (std::vector<json>{{{"inYear", "2010"}, {"facultyId", "3"}}}));
    ASSERT_TRUE(drive("expect \"2010级临床医学1班\"\ntap @queryBtn"));
    ASSERT_TRUE(waitFor([&] { return screen.tableData().size() == 4; }));
    EXPECT_EQ(names(screen), (std::vector<std::string>{"林晓岚", "王海峰", "李思琪", "刘子墨"}));
    // The class was picked by name, but the search sends its id, 301.
    EXPECT_EQ(bodiesTo("/classAndUsers/userInfo"), (std::vector<json>{{{"id", "301"}}}));
    ASSERT_TRUE(drive("expect \"岚川一附院心内科\""));

    // A class nobody has joined yet.
    chooseClass(screen, "2010级临床医学（八年制）班");
    // The four classmates found before are still in the table at this point, so the empty table
    // below shows that an empty answer clears old rows.
    ASSERT_TRUE(drive("tap @queryBtn"));
    EXPECT_TRUE(waitForToast("该班级下还没有校友哟!"));
    EXPECT_TRUE(screen.tableData().empty());
    // Choices stay across mode switches; results do not.
    ASSERT_TRUE(drive("tap @exactFindBtn\ntap @classFindBtn"));
    EXPECT_EQ(screen.selectedYear(), "2010");
    EXPECT_EQ(screen.selectedDept(), "临床医学院 临床医学");
    EXPECT_EQ(screen.selectedClass(), "2010级临床医学（八年制）班");
}

// Holds the answer to a name search at the server, switches to class mode while it is under way
// and then lets it go. The late person must not show up among the class results, nor may a toast
// appear.
TEST_F(ClassmateScreenTest, AReplyAfterAModeSwitchIsDropped) {
    auto& screen = openSearch();
    holdReplies(
        "/alumni/alumnFriendList",
        {{"success", 1}, {"items", json::array({{{"uid", "10004"}, {"uname", "王海峰"}}})}});
    ASSERT_TRUE(drive("type @nameL \"王\""));
    screen.exactFindAction();
    // The request has to be at the server before the switch, otherwise the reply would not be one
    // that crosses it.
    ASSERT_TRUE(standin().waitForHeld(1));
    screen.findByClass(); // the progress indicator covers the buttons
    standin().release();
    // What follows checks for absence, so the reply must first be fully through the client, and
    // settling gives the screen its chance to react to it.
    ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
    platform::UIDriver::settle();
    EXPECT_FALSE(screen.findsExact());
    EXPECT_TRUE(screen.tableData().empty()) << "a person of the name search in class mode";
    EXPECT_FALSE(toast());
}

TEST_F(ClassmateScreenTest, ARowOpensTheProfileAndTheButtonOpensItWithTheRequestBox) {
    auto& screen = openSearch();
    // An id is text all the way: one beyond 32 bits and one that is no number arrive as sent.
    reply("/alumni/alumnFriendList",
          {{"success", 1},
           {"items", json::array({{{"uid", "8589934593"}, {"uname", "周远航"}},
                                  {{"uid", "u-77"}, {"uname", "孙悦"}, {"head", ""}},
                                  {{"uid", 10004}, {"uname", "王海峰"}}})}});
    // The reply is fixed whatever is typed; the name is needed because an empty form sends no
    // request. That is why 孙悦 and 王海峰 are found as well.
    ASSERT_TRUE(drive("type @nameL \"航\"\ntap @queryBtn\nwait \"周远航\""));
    struct Case {
        const char* name;
        bool button;
        ScreenSettings::Values settings;
    };
    // A tap on the row passes the uid alone, the button adds the flag after it. The third person's
    // uid comes as a JSON number, 10004, and must reach the profile as the text "10004".
    const Case cases[] = {
        {"周远航", false, {{"uid", "8589934593"}}},
        {"周远航", true, {{"uid", "8589934593"}, {"flag", "MakeFriendBefore"}}},
        {"孙悦", true, {{"uid", "u-77"}, {"flag", "MakeFriendBefore"}}},
        {"王海峰", false, {{"uid", "10004"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.button ? " button" : " row"));
        if (c.button) {
            auto button = makeFriendButton(screen, c.name);
            ASSERT_TRUE(button);
            // Fires the button of this very row; a script tap by name would hit the row instead.
            button->sendActions(platform::ControlEvent::TouchUpInside);
        } else {
            ASSERT_TRUE(drive(std::string("tap \"") + c.name + "\""));
        }
        ASSERT_TRUE(waitFor([&] { return shown<ScreenDouble>() != nullptr; }));
        EXPECT_EQ(shown<ScreenDouble>()->className(), "UserInfoViewController");
        // The double records settings in the order they were given, so uid has to be set before
        // flag.
        EXPECT_EQ(shown<ScreenDouble>()->settings, c.settings);
        // Back to the result list, which must still hold its rows for the next case.
        ASSERT_TRUE(drive("back"));
    }
}

// Goes from the search through the class picker into the name editor, saves, and ends on the
// picker again. Year and faculty of the new class come from the search choices, the creator from
// the signed-in user.
TEST_F(ClassmateScreenTest, TheClassPickerCreatesAClassOfTheSearchedYearAndFaculty) {
    auto& screen = openSearch();
    ASSERT_TRUE(drive("tap @classFindBtn"));
    ASSERT_TRUE(chooseYear(screen, "2010"));
    ASSERT_TRUE(drive("tap @deptBtn\nwait \"临床医学院 临床医学\"\ntap \"临床医学院 临床医学\""));
    ASSERT_TRUE(waitFor([&] { return top() == &screen; }));
    ASSERT_TRUE(drive("tap @classBtn\nwait \"2010级临床医学2班\""));
    auto* classes = shown<FacultyViewController>();
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->title(), "班级");
    ASSERT_TRUE(drive("tap @newClassBtn"));
    auto* editor = shown<EditInfoViewController>();
    ASSERT_TRUE(editor);
    editor->textFiled()->setText("2010级临床医学5班");
    ASSERT_TRUE(drive("tap \"保存\""));
    ASSERT_TRUE(waitFor([&] { return !bodiesTo("/classInfo/insert").empty(); }));
    EXPECT_EQ(bodiesTo("/classInfo/insert").front(), (json{{"inYear", "2010"},
                                                           {"facultyId", "3"},
                                                           {"createrName", "2010110101"},
                                                           {"createrId", "10001"},
                                                           {"name", "2010级临床医学5班"}}));
    // Made, the class leaves the signed-in user's own profile as it was.
    ASSERT_TRUE(waitFor([&] { return top() == classes; }));
    EXPECT_TRUE(bodiesTo("/user/update/userinfo").empty());
}

TEST_F(ClassmateScreenTest, ThePickersModesForTheSearches) {
    struct Case {
        const char* typeFlag;
        const char* title;
        const char* path; // the list asked for, none without
        bool createClass;
    };
    // The last flag is one the picker has no mode for: no title, no list, no footer and no
    // request.
    const Case cases[] = {
        {"dept", "院系", "/faculty/list", false},
        {"classFind", "班级", "/classInfo/list", true},
        {"somethingElse", "", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeFlag);
        standin().clearRequests();
        auto picker = std::make_shared<FacultyViewController>();
        picker->setTypeFlag(c.typeFlag);
        // Year and faculty are set for each mode, though the class list is the one that is asked
        // for by them in the search.
        picker->setInYearStr("2012");
        picker->setMajorIdStr("5");
        m_nav->pushViewController(picker, false);
        platform::UIDriver::settle();
        EXPECT_EQ(picker->title(), c.title);
        // The footer is there exactly in the mode that can create a class.
        EXPECT_EQ(picker->footerView() != nullptr, c.createClass);
        if (c.path) {
            ASSERT_TRUE(waitFor([&] { return !picker->choices().empty(); }));
            // The total count is checked beside the path, so a request to some other path would
            // show.
            EXPECT_EQ(standin().requestCount(), 1u);
            EXPECT_EQ(bodiesTo(c.path).size(), 1u);
            // Without a delegate the choice goes nowhere, and nothing is saved.
            ASSERT_TRUE(drive("tap \"" + picker->choices().front().name + "\""));
            EXPECT_TRUE(waitFor([&] { return top() == m_hub.get(); }));
        } else {
            platform::UIDriver::settle();
            EXPECT_EQ(standin().requestCount(), 0u);
            ASSERT_TRUE(drive("back"));
        }
        // Counted again after the picker has closed: saving the choice would have made it two.
        EXPECT_EQ(standin().requestCount(), c.path ? 1u : 0u);
    }
}

// A friend request through the app's client: the stand-in's answers and the code table's texts.
TEST_F(ClassmateScreenTest, FriendRequestsAnswerWithTheCodeTablesTexts) {
    struct Case {
        const char* friendId;
        bool succeeds;
        const char* message;
    };
    const Case cases[] = {
        {"10002", false, "对方已经在你的好友列表里了"},
        {"10001", false, "您不能添加自己为好友"},
        {"10099", false, "发送失败"},
        {"10004", true, ""},
    };
    // A fresh delegate for each request keeps the counts apart. It lives on the stack, so the loop
    // waits for its one call before the delegate goes out of scope.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friendId);
        RecordingDelegate delegate;
        gNetworkManager().addNewClassMate(c.friendId, "我是林晓岚", "10001", &delegate);
        ASSERT_TRUE(waitFor([&] { return delegate.calls() == 1; }));
        EXPECT_EQ(delegate.finished.size(), c.succeeds ? 1u : 0u);
        const auto& header = c.succeeds ? delegate.finished.front() : delegate.failed.front();
        EXPECT_EQ(header->msg(), c.message);
    }
    // The last request is the accepted one; the greeting travels in the field rejectReason.
    EXPECT_EQ(bodiesTo("/friendInfo/apply").back(),
              (json{{"friendId", "10004"}, {"rejectReason", "我是林晓岚"}}));
}

// The association service answers the applications to associations on the same path.
TEST_F(ClassmateScreenTest, ApplicationsToAssociationsGoToTheServiceInstalledBefore) {
    // Set before the service is installed once more, since the test is about a handler that was
    // there first: the installed service must pass these applications on to it.
    standin().on("/corvane/alumni/apply", [](const RecordedRequest&) {
        return Reply::json(R"({"success":1,"code":"140220","items":[]})");
    });
    standin::ClassmateService::install(standin());
    // The reply is the same for both cases, so the two texts can come only from the join type the
    // client was called with.
    const std::pair<const char*, const char*> cases[] = {{"3", "申请成功"}, {"2", "申请加入成功"}};
    for (const auto& [joinType, message] : cases) {
        SCOPED_TRACE(joinType);
        RecordingDelegate delegate;
        gNetworkManager().joinAlumuns(joinType, "302", "", &delegate);
        ASSERT_TRUE(waitFor([&] { return delegate.finished.size() == 1; }));
        EXPECT_EQ(delegate.finished.front()->msg(), message);
    }
}

} // namespace
} // namespace test
