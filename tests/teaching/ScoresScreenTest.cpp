/*
 * Drives the score screen through the user interface and checks both what it shows and what it
 * sends. Each test signs in and opens the screen from the home button, after which the screen asks
 * for the terms and then for the scores of one of them. The tests read rows by asking the table's
 * data source for cells, and read requests from what the service recorded. A test that needs other
 * replies swaps an endpoint's handler, which has to happen before the tap that causes the request.
 */
#include "tests/teaching/TeachingFixture.h"

#include "app/model/Score.h"
#include "app/teaching/ChoiceList.h"
#include "app/teaching/ScoreCell.h"
#include "app/teaching/ScoreViewController.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using json = nlohmann::json;

class ScoresScreenTest : public TeachingFixture {
protected:
    // waitForTop throws when the screen does not come up, so a caller gets a real screen. The
    // reference does not keep it alive.
    ScoreViewController& openScores() {
        tapHome("成绩查询");
        return waitForTop<ScoreViewController>();
    }
    // The defaulted comparison lets a whole table be checked in one EXPECT_EQ, colours included.
    struct Row {
        std::string course, credit, score;
        bool red;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> rows(ScoreViewController& screen) {
        std::vector<Row> shown;
        auto& table = *screen.tableView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            // The cell is requested for every row index, so the result does not depend on which
            // rows are scrolled into view.
            auto cell = std::dynamic_pointer_cast<ScoreCell>(
                table.dataSource()->cellForRowAtIndexPath(table, {0, row}));
            // A cell of another type is left out, which makes the result shorter than the table's
            // row count.
            if (!cell)
                continue;
            // The texts are copied into the Row at once, so a cell reused for a later row cannot
            // change what was collected. Red means exactly redColor(), not a shade near it.
            shown.push_back({cell->nameLabel()->text(), cell->creditLael()->text(),
                             cell->numLabel()->text(),
                             cell->numLabel()->textColor() == platform::Color::redColor()});
        }
        return shown;
    }
};

TEST_F(ScoresScreenTest, ScoresByTermWithFailingOnesInRed) {
    signInAs("2010110101");
    auto& screen = openScores();
    ASSERT_TRUE(waitFor([&] { return screen.tableData().size() == 6; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(screen.title(), "2014-2015 上学期");
    EXPECT_EQ(
        screen.regroupTypeArr(),
        (std::vector<std::string>{"2014-2015 上学期", "2013-2014 下学期", "2013-2014 上学期"}));
    EXPECT_EQ(bodiesTo("/tevoInfo/schoolterm/list"),
              (std::vector<json>{{{"studentId", "2010110101"}}}));
    // The first term of the list is loaded without a tap: "2014-2015 上学期" goes out as year 2014
    // and schoolTerm 1. Comparing the whole list also catches a duplicate request.
    EXPECT_EQ(
        bodiesTo("/tevoInfo/score/list"),
        (std::vector<json>{{{"studentId", "2010110101"}, {"year", "2014"}, {"schoolTerm", "1"}}}));
    // 57 and 59.5 are red while 78 is not, and the word 优秀, which is no number, is expected in red
    // as well.
    EXPECT_EQ(rows(screen), (std::vector<Row>{
                                {"系统解剖学", "5.5", "86", false},
                                {"医用化学", "3", "57", true},
                                {"大学英语（二）", "4", "78", false},
                                {"中国近现代史纲要", "2", "91", false},
                                {"细胞生物学", "3", "59.5", true},
                                {"体育（二）", "1", "优秀", true},
                            }));

    // The term list stands off the scores by its shadow.
    EXPECT_TRUE(screen.termList().tableView()->shadow() ==
                (platform::Shadow{.offset = {5, 3}, .opacity = 0.6}));
    drive("tap @termListButton\nwait @typeTableView\ntap \"2013-2014 下学期\"\n"
          "expect-not @typeTableView\nwait \"医学物理学\"");
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(screen.title(), "2013-2014 下学期");
    EXPECT_EQ(screen.termList().checked(), "2013-2014 下学期");
    // The request of the first term is still recorded, so the newest one is read with back().
    EXPECT_EQ(bodiesTo("/tevoInfo/score/list").back(),
              (json{{"studentId", "2010110101"}, {"year", "2013"}, {"schoolTerm", "2"}}));
    EXPECT_EQ(rows(screen), (std::vector<Row>{{"高等数学", "4", "72", false},
                                              {"医学物理学", "3", "48", true},
                                              {"思想道德修养与法律基础", "3", "88", false}}));
    // A reused red row shows a passing score in the normal colour.
    drive("tap @termListButton\ntap \"2013-2014 上学期\"\nwait \"大学计算机基础\"");
    // Exactly 60 passes. With 59.5 red above, this pins the limit from both sides.
    EXPECT_EQ(rows(screen).back(), (Row{"大学计算机基础", "2", "60", false}));
}

TEST_F(ScoresScreenTest, ANewTermStartsEmptyAndALateReplyOfAnotherTermIsDropped) {
    signInAs("2010110101");
    auto& screen = openScores();
    ASSERT_TRUE(waitFor([&] { return screen.tableData().size() == 6; }));
    ASSERT_TRUE(waitForReplies());
    // The handler is replaced only after the six stock rows have loaded, so there is something to
    // clear. Here the path carries the /corvane prefix, which reply and bodiesTo go without.
    m_main.on("/corvane/tevoInfo/score/list", [this](const RecordedRequest& request) {
        const auto asked = body(request);
        // Only the second term is held back; requests for a first term are answered at once and
        // can overtake it.
        if (asked.value("schoolTerm", "") == "2")
            m_main.holdUntilReleased();
        // The course name repeats the request, so year 2013 and term 2 give "课程2013-2" and the
        // text on screen tells which reply filled the table.
        return Reply::json(items({{{"courseName", "课程" + asked.value("year", "") + "-" +
                                                      asked.value("schoolTerm", "")},
                                   {"score", "80"}}})
                               .dump());
    });
    drive("tap @termListButton\ntap \"2013-2014 下学期\"");
    EXPECT_TRUE(screen.tableData().empty()) << "no scores of another term under the new title";
    drive("expect-not \"系统解剖学\"");
    // The request must have reached the handler before another term is chosen, or there would be
    // no late reply to drop.
    ASSERT_TRUE(m_main.waitForHeld(1));
    drive("tap @termListButton\ntap \"2013-2014 上学期\"\nwait \"课程2013-1\"");
    // Released only after the newer term is on screen, so the older reply is the last to arrive.
    m_main.release();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(screen.title(), "2013-2014 上学期");
    drive("expect \"课程2013-1\"\nexpect-not \"课程2013-2\"");

    // A term whose scores fail leaves the table empty under its title.
    reply("/tevoInfo/score/list", {{"success", 0}, {"code", "0001"}, {"msg", "暂无成绩"}});
    drive("tap @termListButton\ntap \"2014-2015 上学期\"");
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(screen.title(), "2014-2015 上学期");
    EXPECT_TRUE(screen.tableData().empty());
}

TEST_F(ScoresScreenTest, TermLabelsAndRepliesWithoutTerms) {
    struct Case {
        const char* name;
        json terms;
        std::vector<std::string> labels;
        std::size_t scoreRequests;
    };
    // A schoolTerm of 3 has no name, so the label ends after the space. The second year of a label
    // is the first plus one, and 秋季 is counted as 0, giving "秋季-1 ". Without a usable term no
    // scores are requested.
    const Case cases[] = {
        {"odd terms",
         items({{{"year", "2013"}, {"schoolTerm", "3"}}, {{"year", "秋季"}}}),
         {"2013-2014 ", "秋季-1 "},
         1},
        {"no terms", items(json::array()), {}, 0},
        {"a list of texts", items({"2013", "2014"}), {}, 0},
        {"a failure", {{"success", 0}, {"msg", "系统维护中"}}, {}, 0},
    };
    signInAs("2010110101");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up across the loop, so they are cleared to count those of one case alone.
        m_main.clearRequests();
        reply("/tevoInfo/schoolterm/list", c.terms);
        auto& screen = openScores();
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(screen.regroupTypeArr(), c.labels);
        EXPECT_EQ(requestsTo("/tevoInfo/score/list").size(), c.scoreRequests);
        // Back to the home screen, where the next case finds the button to open the screen anew.
        drive("back");
    }
}

} // namespace
} // namespace test
