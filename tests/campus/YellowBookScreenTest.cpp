/*
 * Tests the department directory from the home tile to the phone number handed to the system.
 * Opening it signed in asks for the campus list first and then for the departments of the first
 * campus, so the tests count both requests. Replies are replaced on the fixture's server to force
 * an overtaken answer or a malformed campus list. The last two tests skip the network and fill a
 * detail cell from JSON to check its height, texts and frames.
 */
#include "tests/campus/CampusFixture.h"

#include "app/account/MsgViewController.h"
#include "app/campus/DetialCell.h"
#include "app/campus/DetialViewController.h"
#include "app/campus/YellowBookViewController.h"
#include "app/model/Campas.h"
#include "app/model/DepPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

using json = nlohmann::json;

namespace test {
namespace {

class YellowBookScreenTest : public CampusFixture {
protected:
    // Returns once the first campus's 24 departments are in the table, so callers start from a
    // loaded list. It uses EXPECT because the ASSERT macros work only in functions returning void.
    YellowBookViewController& openBook() {
        signInAs("2010110101");
        drive("tap @menu1002");
        auto* book = dynamic_cast<YellowBookViewController*>(top());
        EXPECT_TRUE(book);
        EXPECT_TRUE(waitFor([&] { return book->tableData().size() == 24; }));
        return *book;
    }
    // Keeps the row order, so comparing the result checks order and count as well as the names.
    static std::vector<std::string> names(const std::vector<std::shared_ptr<DepPage>>& rows) {
        std::vector<std::string> all;
        for (const auto& row : rows)
            all.push_back(row->name());
        return all;
    }
    // The reply text is built here and captured by value, because the handler runs after this
    // function has returned. Call it before the screen is opened.
    void answerCampuses(const json& items) {
        const std::string text = json{{"success", 1}, {"items", items}}.dump();
        m_main.on("/corvane/sys/common/dep/page/parent/list",
                  [text](const RecordedRequest&) { return Reply::json(text); });
    }
};

TEST_F(YellowBookScreenTest, SignedOutTheTileAsksForASignIn) {
    drive("tap @menu1002\nwait-toast \"需要登录后才能查看哦~\"");
    auto* centre = dynamic_cast<MsgViewController*>(top());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->flag(), "1");
    // Without a sign-in the tap leads to the message screen and no campus list is requested.
    EXPECT_TRUE(requestsTo("/sys/common/dep/page/parent/list").empty());
}

TEST_F(YellowBookScreenTest, SignedInTheDepartmentsOfTheFirstCampusAreListedAndSearched) {
    auto& book = openBook();
    EXPECT_EQ(requestsTo("/sys/common/dep/page/parent/list").size(), 1u);
    ASSERT_EQ(bodiesTo("/sys/common/dep/page").size(), 1u);
    // The id comes from the first campus in the list reply, so this request can only follow that
    // one.
    EXPECT_EQ(bodiesTo("/sys/common/dep/page")[0], (json{{"departmentId", "2"}}));
    EXPECT_EQ(book.selectTypeBtn()->currentTitle(), "岚川校区");
    drive("expect @selectTypeBtn\nexpect \"党委办公室\"");

    drive("type @searchBar \"医院\"");
    // The match may lie anywhere in the name: here the typed word ends all three results.
    EXPECT_EQ(names(book.searchResults()),
              (std::vector<std::string>{"第一附属医院", "第二附属医院", "校医院"}));
    drive("expect \"第二附属医院\"\nexpect \"取消\"");
    // Only the top level is searched.
    drive("type @searchBar \"教务科\"\nwait \"没有结果\"");
    EXPECT_TRUE(book.searchResults().empty());
    // The search is closed and settled first so that the following taps reach the full department
    // list.
    book.searchDisplay().setActive(false, false);
    platform::UIDriver::settle();

    drive("tap \"教务处\"");
    auto* detail = dynamic_cast<DetialViewController*>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), "教务处");
    ASSERT_EQ(detail->deps().size(), 4u);
    drive("expect \"考试中心\"\nexpect \"电话：0571-88610231\"\nexpect \"短号：60231，60232\"");
    drive("tap \"电话：0571-88610232\"");
    EXPECT_EQ(handedOff(), std::vector<std::string>{"tel://0571-88610232"});
    drive("back\ntap \"保卫处\"\ntap \"电话：0571-88610110\"");
    // The record of handed-off addresses grows through the test, so the newest one is read from
    // the end.
    EXPECT_EQ(handedOff().back(), "tel://0571-88610110");
    drive("back\ntap \"党委办公室\"");
    EXPECT_EQ(dynamic_cast<YellowBookViewController*>(top()), &book) << "no sub-departments";
}

TEST_F(YellowBookScreenTest, AnotherCampusListsItsDepartmentsAndALateReplyIsDropped) {
    auto& book = openBook();
    // Installed after openBook, so the first campus still loads with the usual reply. The id is
    // read from the JSON in the requestBody field; if that is absent, the id is empty and the
    // second name is sent.
    m_main.on("/corvane/sys/common/dep/page", [this](const RecordedRequest& request) {
        const auto fields = json::parse(request.field("requestBody").value_or("{}"));
        const std::string id = fields.value("departmentId", "");
        // Only campus 3 is held back, which lets the reply for the campus tapped later overtake
        // it.
        if (id == "3")
            m_main.holdUntilReleased();
        return Reply::json(
            json{{"success", 1},
                 {"items", {{{"name", id == "3" ? "迟到的部门" : "云杉校区管理办公室"}}}}}
                .dump());
    });
    book.showTypeTableView();
    EXPECT_TRUE(book.typeTableView()->shadow() ==
                (platform::Shadow{.offset = {5, 3}, .opacity = 0.6}));
    drive("tap \"青桐校区\"");
    // The first request must already be held before the second campus is tapped, or the order of
    // the replies would be left to chance.
    ASSERT_TRUE(m_main.waitForHeld(1));
    EXPECT_TRUE(book.typeTableView()->isHidden());
    book.showTypeTableView();
    drive("tap \"云杉校区\"");
    ASSERT_TRUE(waitFor(
        [&] { return names(book.tableData()) == std::vector<std::string>{"云杉校区管理办公室"}; }));
    m_main.release();
    // Three requests: one from openBook and one for each campus tapped here. Settling then gives
    // the released reply time to arrive; if it were applied, the list would show "迟到的部门".
    ASSERT_TRUE(waitFor([&] { return requestsTo("/sys/common/dep/page").size() == 3; }));
    platform::UIDriver::settle();
    EXPECT_EQ(names(book.tableData()), std::vector<std::string>{"云杉校区管理办公室"});
    EXPECT_EQ(book.selectTypeBtn()->currentTitle(), "云杉校区");
}

TEST_F(YellowBookScreenTest, ACampusReplyWithoutCampusesAsksForNoDepartments) {
    // An empty list, a list whose elements are not objects, and an object in place of the list.
    const json replies[] = {json::array(), json::array({1, "青桐"}), json::object()};
    signInAs("2010110101");
    for (const json& items : replies) {
        SCOPED_TRACE(items.dump());
        // Without this, the campus request of the round before would satisfy the wait below at
        // once.
        m_main.clearRequests();
        answerCampuses(items);
        drive("tap @menu1002");
        auto* book = dynamic_cast<YellowBookViewController*>(top());
        ASSERT_TRUE(book);
        ASSERT_TRUE(
            waitFor([&] { return !requestsTo("/sys/common/dep/page/parent/list").empty(); }));
        // The absence of a department request means something only after the campus reply has been
        // handled.
        platform::UIDriver::settle();
        EXPECT_TRUE(book->campusArr().empty());
        EXPECT_EQ(book->selectTypeBtn()->currentTitle(), "");
        EXPECT_TRUE(requestsTo("/sys/common/dep/page").empty());
        drive("back");
    }
}

TEST_F(YellowBookScreenTest, RowsOfSubDepartmentsFollowTheirNumbers) {
    struct Case {
        const char* name;
        json details;
        double height;
        std::vector<std::string> texts;
    };
    // The heights fit 36 plus 32 for each phone line: two phones give 100, one gives 68, none
    // gives 36. Short numbers alone still take one line. At most two short numbers are shown, so
    // "603" is dropped, and the same pair repeats beside each phone.
    const Case cases[] = {
        {"two phones, two short numbers",
         {{"depTel", {"0571-1", "0571-2"}}, {"depShortTel", {"601", "602", "603"}}},
         100,
         {"电话：0571-1", "短号：601，602", "电话：0571-2", "短号：601，602"}},
        {"one phone, one short number",
         {{"depTel", {"13957100001"}}, {"depShortTel", {"601"}}},
         68,
         {"电话：13957100001", "短号：601"}},
        {"short numbers only", {{"depTel", nullptr}, {"depShortTel", {"601"}}}, 68, {"短号：601"}},
        {"no numbers", {{"depTel", json::array()}}, 36, {}},
        {"no details", nullptr, 36, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json dict = {{"name", "门诊部"}};
        // A null here leaves the key out altogether, unlike the case above where details exist but
        // depTel is null.
        if (!c.details.is_null())
            dict["details"] = c.details;
        const auto department = std::make_shared<DepPage>(dict);
        EXPECT_EQ(DetialCell::rowHeight(*department), c.height);
        DetialCell cell;
        cell.reloadContent(department);
        std::vector<std::string> texts;
        // A std::function, because a plain lambda cannot call itself by name. It walks the views
        // depth first, so the texts come out in subview order; the name label and empty labels are
        // skipped.
        std::function<void(const platform::View&)> collect = [&](const platform::View& view) {
            for (const auto& sub : view.subviews()) {
                if (const auto* label = dynamic_cast<const platform::Label*>(sub.get());
                    label && label != cell.nameLabel().get() && !label->text().empty())
                    texts.push_back(label->text());
                collect(*sub);
            }
        };
        collect(*cell.contentView());
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(cell.nameLabel()->text(), "门诊部");
    }
}

TEST_F(YellowBookScreenTest, NumbersSitInTheirFramesAndShowWhole) {
    const json details = {{"depTel", {"13957100001", "0571-88610231"}},
                          {"depShortTel", {"660231", "660232"}}};
    DetialCell cell;
    cell.reloadContent(std::make_shared<DepPage>(json{{"name", "门诊部"}, {"details", details}}));
    std::vector<const platform::Label*> labels;
    std::function<void(const platform::View&)> collect = [&](const platform::View& view) {
        for (const auto& sub : view.subviews()) {
            if (const auto* label = dynamic_cast<const platform::Label*>(sub.get());
                label && label != cell.nameLabel().get())
                labels.push_back(label);
            collect(*sub);
        }
    };
    collect(*cell.contentView());
    ASSERT_EQ(labels.size(), 4u);
    // Frames are relative to the parent view, so the second phone line repeats the coordinates of
    // the first.
    const platform::Rect frames[] = {
        {12, 4, 110, 20}, {135, 4, 125, 20}, {12, 4, 110, 20}, {135, 4, 125, 20}};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]->text());
        EXPECT_EQ(labels[i]->frame(), frames[i]);
        // The nominal font stays at 13 points; the width check uses the fitted font instead, with
        // one point of tolerance, so a 110 wide label may measure up to 111.
        EXPECT_EQ(labels[i]->font(), platform::Font::systemFont(13));
        // Drawn in the font that fits: no "…" at the end.
        EXPECT_LE(labels[i]->fittedFont().sizeOfText(labels[i]->text()).width,
                  labels[i]->frame().width + 1);
    }
}

} // namespace
} // namespace test
