#include "tests/alumni/ClassmateFixture.h"

#include "app/alumni/AddGroupViewController.h"
#include "app/alumni/CreatClassViewController.h"
#include "app/alumni/GroupCell.h"
#include "app/alumni/GroupDetialViewController.h"
#include "app/model/AlumunsGroup.h"
#include "app/settings/FacultyViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/support/doubles/FixedClock.h"

namespace test {
namespace {

using nlohmann::json;

class ClassGroupScreenTest : public ClassmateFixture {
protected:
    // The year list is built from the current date, so a fixed clock keeps its first and last
    // entries the same whenever the tests run.
    test::FixedClock m_clock{1433116800}; // 2015-06-01
    AddGroupViewController& openGroups() {
        return open<AddGroupViewController>("AddGroupViewController");
    }
    // Year 2010 and 临床医学: the list comes by itself on the way back from the faculties.
    AddGroupViewController& openClinical2010() {
        auto& screen = openGroups();
        EXPECT_TRUE(chooseYear(screen, "2010"));
        EXPECT_TRUE(
            drive("tap @deptBtn\nwait \"临床医学院 临床医学\"\ntap \"临床医学院 临床医学\""));
        // Four rows arrive without a tap on @queryBtn; callers may rely on them being loaded.
        EXPECT_TRUE(waitFor([&] { return screen.tableData().size() == 4; }));
        return screen;
    }
    // The join button's caption in the row of this class.
    std::string joinCaption(AddGroupViewController& screen, const std::string& className) {
        auto& table = *screen.tableView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            auto cell =
                std::dynamic_pointer_cast<GroupCell>(screen.cellForRowAtIndexPath(table, {0, row}));
            if (cell && cell->nameL()->text() == className)
                return cell->joinBtn()->currentTitle();
        }
        return "(no row)";
    }
    // Fires the button's action directly, so the row need not be scrolled into view. A missing
    // class is reported as a failure, but the test goes on.
    void tapJoin(AddGroupViewController& screen, const std::string& className) {
        auto& table = *screen.tableView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<GroupCell>(table.cellForRowAtIndexPath({0, row}));
            if (cell && cell->nameL()->text() == className) {
                cell->joinBtn()->sendActions(platform::ControlEvent::TouchUpInside);
                return;
            }
        }
        ADD_FAILURE() << "no row " << className;
    }
};

TEST_F(ClassGroupScreenTest, TheQueryNeedsAYearAndAFaculty) {
    auto& screen = openGroups();
    EXPECT_EQ(screen.title(), "添加班级群组");
    // The year is checked before the faculty: with neither chosen the first toast asks for the
    // year, and with 2012 set the next asks for the faculty. Neither attempt sends a query.
    ASSERT_TRUE(drive("expect \"选择学年：\"\nexpect \"选择院系：\"\ntap @queryBtn"));
    EXPECT_TRUE(waitForToast("请先选择入学年份"));
    ASSERT_TRUE(chooseYear(screen, "2012"));
    ASSERT_TRUE(drive("tap @queryBtn"));
    EXPECT_TRUE(waitForToast("请先选择院系专业"));
    EXPECT_FALSE(screen.footerView()) << "no create-class button before a query";
    EXPECT_TRUE(bodiesTo("/classInfo/list/detail").empty());

    // 31 years, this year first, made once.
    ASSERT_EQ(screen.yearArr().size(), 31u);
    EXPECT_EQ(screen.yearArr().front(), "2015");
    EXPECT_EQ(screen.yearArr().back(), "1985");
    EXPECT_EQ(screen.selectedYear(), "2012");
    ASSERT_TRUE(drive("expect \"2012\""));
}

TEST_F(ClassGroupScreenTest, ClassGroupsOfAYearAndFacultyShowTheUsersMembership) {
    auto& screen = openClinical2010();
    EXPECT_EQ(top(), &screen) << "the picker closed itself";
    EXPECT_EQ(screen.selectedDept(), "临床医学院 临床医学");
    EXPECT_EQ(bodiesTo("/faculty/list").size(), 1u);
    EXPECT_EQ(bodiesTo("/classInfo/list/detail"),
              (std::vector<json>{{{"facultyId", "3"}, {"cyear", "2010"}}}));
    // One class joined, two open to join and one application pending, so each of the three
    // captions is met.
    const std::pair<const char*, const char*> captions[] = {
        {"2010级临床医学1班", GroupCell::kJoined},
        {"2010级临床医学2班", GroupCell::kJoin},
        {"2010级临床医学（八年制）班", GroupCell::kJoin},
        {"2010级临床医学（五年制）班", GroupCell::kWaiting},
    };
    for (const auto& [className, caption] : captions)
        EXPECT_EQ(joinCaption(screen, className), caption) << className;
    ASSERT_TRUE(drive("expect \"4人\"\nexpect \"临床医学院 临床医学\"\nexpect @createClassBtn"));

    // "查询" asks again; another year without class groups clears the rows.
    ASSERT_TRUE(chooseYear(screen, "2011"));
    // The faculty stays chosen when the year changes: the new query carries facultyId 3 with 2011.
    // An empty answer clears the rows, unlike a failed one, which keeps them.
    ASSERT_TRUE(drive("tap @queryBtn"));
    EXPECT_TRUE(waitForToast("未查询到任何班级！"));
    EXPECT_TRUE(screen.tableData().empty());
    EXPECT_EQ(bodiesTo("/classInfo/list/detail").back(),
              (json{{"facultyId", "3"}, {"cyear", "2011"}}));
}

TEST_F(ClassGroupScreenTest, AFailedQueryKeepsTheRows) {
    auto& screen = openClinical2010();
    // Replaced only after the four rows are in, so the first query succeeds and the second fails.
    reply("/classInfo/list/detail", {{"success", 0}, {"code", "0001"}, {"msg", "系统繁忙"}});
    ASSERT_TRUE(drive("tap @queryBtn"));
    EXPECT_TRUE(waitFor([&] { return bodiesTo("/classInfo/list/detail").size() == 2; }));
    // The request is recorded before its reply has been handled. Without this pause the size check
    // could pass while the old rows were simply not yet touched.
    platform::UIDriver::settle();
    EXPECT_EQ(screen.tableData().size(), 4u);
}

TEST_F(ClassGroupScreenTest, JoiningShowsTheCodeTablesMessages) {
    auto& screen = openClinical2010();
    struct Case {
        const char* className;
        const char* toast;
        const char* captionAfter;
    };
    // Both rows end with the applying caption, even the one whose toast says the user is in
    // already, because the screen sets it on the tap and does not reload the list.
    const Case cases[] = {
        {"2010级临床医学2班", "申请加入成功", AddGroupViewController::kApplying},
        {"2010级临床医学（八年制）班", "成功加入并成为管理员", AddGroupViewController::kApplying},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        tapJoin(screen, c.className);
        EXPECT_TRUE(waitForToast(c.toast));
        EXPECT_EQ(joinCaption(screen, c.className), c.captionAfter) << "the list is not reloaded";
    }
    // One application per tap, in tap order: class 302, then 303.
    EXPECT_EQ(bodiesTo("/alumni/apply"),
              (std::vector<json>{{{"joinType", "2"}, {"targetId", "302"}},
                                 {{"joinType", "2"}, {"targetId", "303"}}}));

    // The service remembers: the screen shows it on the next query.
    screen.classFindAction();
    // The first query came from openClinical2010, the second from the call above. It brings the
    // service's own view: class 2 is waiting, the eight-year class joined.
    EXPECT_TRUE(waitFor([&] { return bodiesTo("/classInfo/list/detail").size() == 2; }));
    EXPECT_TRUE(waitFor([&] {
        return joinCaption(screen, "2010级临床医学2班") == GroupCell::kWaiting &&
               joinCaption(screen, "2010级临床医学（八年制）班") == GroupCell::kJoined;
    }));
}

TEST_F(ClassGroupScreenTest, TheCaptionChangesBeforeTheReplyAndBackOnARefusal) {
    auto& screen = openClinical2010();
    holdReplies("/alumni/apply", {{"success", 0}, {"code", "010601"}, {"msg", "error"}});
    tapJoin(screen, "2010级临床医学2班");
    // The request is now at the server with its reply held back, so the caption read next can't
    // come from the answer.
    ASSERT_TRUE(standin().waitForHeld(1));
    EXPECT_EQ(joinCaption(screen, "2010级临床医学2班"), AddGroupViewController::kApplying);
    tapJoin(screen, "2010级临床医学2班"); // no second application while one is on its way
    tapJoin(screen, "2010级临床医学1班"); // joined already: nothing to apply for
    standin().release();
    EXPECT_TRUE(waitForToast("加入班级异常"));
    EXPECT_EQ(joinCaption(screen, "2010级临床医学2班"), GroupCell::kJoin);
    // Three taps, one request: the repeated tap and the one on the joined class sent nothing.
    EXPECT_EQ(bodiesTo("/alumni/apply").size(), 1u);
}

TEST_F(ClassGroupScreenTest, ARowOpensTheDetailsAndTheirMembers) {
    auto& screen = openClinical2010();
    ASSERT_TRUE(drive("tap \"2010级临床医学1班\""));
    auto* detail = shown<GroupDetialViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), "班级详情");
    const std::pair<const char*, const char*> rows[] = {
        {"院系", "临床医学院 临床医学"},
        {"班级", "2010级临床医学1班"},
        {"学年", "2010"},
        {"管理员", "林晓岚"},
        {"成员", "4人"},
    };
    for (const auto& [title, detailText] : rows)
        EXPECT_TRUE(drive(std::string("expect \"") + title + "\"\nexpect \"" + detailText + "\""))
            << title;
    ASSERT_TRUE(drive("tap \"成员\""));
    // The member list is a recording double here, so the test checks which class was asked for and
    // the settings handed to it: the id of the tapped class, 301, and the type "Group".
    auto* members = shown<ScreenDouble>();
    ASSERT_TRUE(members);
    EXPECT_EQ(members->className(), "numberViewController");
    EXPECT_EQ(members->settings, (ScreenSettings::Values{{"aid", "301"}, {"typeFlag", "Group"}}));
    ASSERT_TRUE(drive("back\nback"));
    EXPECT_EQ(top(), &screen);
}

TEST_F(ClassGroupScreenTest, AClassIsCreatedForTheChosenYearAndFaculty) {
    auto& screen = openClinical2010();
    ASSERT_TRUE(drive("tap @createClassBtn"));
    auto* creation = shown<CreatClassViewController>();
    ASSERT_TRUE(creation);
    EXPECT_EQ(creation->title(), "创建班级");
    EXPECT_EQ(creation->year(), "2010");
    EXPECT_EQ(creation->fid(), "3");

    ASSERT_TRUE(drive("tap \"确定\""));
    EXPECT_TRUE(waitForToast("班级名称不能为空哦"));
    // Class 2 is already in the list for this year and faculty, so the service refuses the name.
    // The screen stays open and keeps the text.
    ASSERT_TRUE(drive("type @nameTF \"2010级临床医学2班\"\ntap \"确定\""));
    EXPECT_TRUE(waitForToast("已存在同名的班级"));
    EXPECT_EQ(top(), creation) << "a refused name stays for another try";
    EXPECT_EQ(creation->nameTF()->text(), "2010级临床医学2班");

    // Counted after the refused tries, so the one extra query expected below comes from the
    // successful creation.
    const auto queries = bodiesTo("/classInfo/list/detail").size();
    // Typing replaces the field's old text. The two spaces are not trimmed and reach the service
    // as the name.
    ASSERT_TRUE(drive("type @nameTF \"  \"\ntap \"确定\""));
    EXPECT_TRUE(waitForToast("创建成功！")) << "spaces are a name";
    EXPECT_TRUE(waitFor([&] { return top() == &screen; }));
    EXPECT_EQ(bodiesTo("/classInfo/insert").back(), (json{{"inYear", "2010"},
                                                          {"facultyId", "3"},
                                                          {"createrName", "2010110101"},
                                                          {"createrId", "10001"},
                                                          {"name", "  "}}));
    EXPECT_TRUE(waitFor([&] { return bodiesTo("/classInfo/list/detail").size() == queries + 1; }))
        << "the list is asked for again";
}

TEST_F(ClassGroupScreenTest, AClassNameStopsAtTwentyCharacters) {
    openClinical2010();
    ASSERT_TRUE(drive("tap @createClassBtn"));
    auto* creation = shown<CreatClassViewController>();
    ASSERT_TRUE(creation);
    auto& field = *creation->nameTF();
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    const std::string nineteen = "一二三四五六七八九十一二三四五六七八九";
    struct Case {
        std::string before;
        std::string typed;
        std::string kept;
        bool refused;
    };
    // The limit counts UTF-16 units. Nineteen characters plus "𠀀" make 21 units, and a cut at 20
    // would fall inside its pair, so the whole character goes and 19 remain. Exactly twenty is
    // accepted without an alert.
    const Case cases[] = {
        {.before = "", .typed = twenty, .kept = twenty, .refused = false},
        {.before = twenty, .typed = twenty + "一", .kept = twenty, .refused = true},
        // "𠀀" lies beyond the BMP: its two units stay together when the field is cut.
        {.before = nineteen + "𠀀", .typed = nineteen + "𠀀一", .kept = nineteen, .refused = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set in code, not typed: the third case starts at 21 units, already over the limit, and
        // no alert is expected until the typing.
        field.setText(c.before);
        ASSERT_TRUE(drive("type @nameTF \"" + c.typed + "\""));
        EXPECT_EQ(field.text(), c.kept);
        EXPECT_EQ(shownAlert(), c.refused ? "超过最大字数不能输入了" : "");
        if (c.refused) {
            // Dismissed so that the next case starts with no alert left from this one.
            ASSERT_TRUE(drive("alert \"OK\""));
        }
    }
}

} // namespace
} // namespace test
