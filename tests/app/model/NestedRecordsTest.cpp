/*
 * Checks the records that contain other records or lists: which JSON shapes they accept, which
 * elements they drop and which they keep untouched. Records that build typed children take JSON
 * objects only and pass over everything else, while topics and comments keep their list elements
 * as raw JSON. A value of the wrong shape gives a null pointer or an empty list and no exception,
 * so a reply with odd parts can still be read. Plain fields are turned into text throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "app/model/Bulletin.h"
#include "app/model/BulletinDetail.h"
#include "app/model/DepPage.h"
#include "app/model/Menu.h"
#include "app/model/OneCard.h"
#include "app/model/PostComment.h"
#include "app/model/PostDetial.h"
#include "app/model/TeachWeek.h"

namespace {

nlohmann::json parse(const char* text) {
    return nlohmann::json::parse(text);
}

TEST(NestedRecords, BulletinTakesItsAttachmentFromAnObjectOnly) {
    const Bulletin bulletin(parse(R"({"bulletinId": 88, "title": "通知",
        "attachment": {"attachmentId": 3, "url": "/a/3.jpg", "attachment_type": 1}})"));
    EXPECT_EQ(bulletin.bulletinId(), "88");
    EXPECT_EQ(bulletin.title(), "通知");
    ASSERT_NE(bulletin.attachment(), nullptr);
    EXPECT_EQ(bulletin.attachment()->url(), "/a/3.jpg");
    EXPECT_EQ(bulletin.attachment()->attachment_type(), "1");

    // Four shapes that are no object: a text, a list even with a usable object inside, a null, and
    // no key at all.
    for (const char* reply : {R"({"attachment": "x"})", R"({"attachment": [{"url": "u"}]})",
                              R"({"attachment": null})", R"({})"}) {
        EXPECT_EQ(Bulletin(parse(reply)).attachment(), nullptr) << reply;
        EXPECT_EQ(BulletinDetail(parse(reply)).attachment(), nullptr) << reply;
    }
    const BulletinDetail detail(parse(R"({"newsUrl": "/n/1", "attachment": {"url": "/d"}})"));
    EXPECT_EQ(detail.newsUrl(), "/n/1");
    ASSERT_NE(detail.attachment(), nullptr);
    EXPECT_EQ(detail.attachment()->url(), "/d");
}

TEST(NestedRecords, DepartmentsNestWithTheirDetails) {
    const DepPage page(parse(R"({"name": "教务处", "children": [
        {"name": "学籍科", "children": [{"name": "一组"}], "details": {"depTel": ["123", 456, null]}},
        "not a department",
        {"name": "考试科", "details": "none"}],
        "details": {"depAddress": "行政楼", "depShortTel": "6100"}})"));
    // The text between the two departments is skipped without leaving a gap, so 考试科, third in the
    // reply, is found at index 1.
    EXPECT_EQ(page.name(), "教务处");
    ASSERT_EQ(page.children().size(), 2u);
    EXPECT_EQ(page.children()[0]->name(), "学籍科");
    ASSERT_EQ(page.children()[0]->children().size(), 1u);
    EXPECT_EQ(page.children()[0]->children()[0]->name(), "一组");
    ASSERT_NE(page.children()[0]->details(), nullptr);
    // Elements of a list of texts are converted and not dropped: 456 becomes "456", and the null
    // keeps its place as an empty string.
    EXPECT_EQ(page.children()[0]->details()->depTel(),
              (std::vector<std::string>{"123", "456", ""}));
    // Details given as a text count as none.
    EXPECT_EQ(page.children()[1]->details(), nullptr);
    ASSERT_NE(page.details(), nullptr);
    EXPECT_EQ(page.details()->depAddress(), "行政楼");
    // The reply gives a single text where a list is read; it is not wrapped into a list of one.
    EXPECT_TRUE(page.details()->depShortTel().empty());
    EXPECT_TRUE(page.details()->depTel().empty());
}

// A hostile reply nests far deeper than any menu tree; building the records must not recurse
// without bound.
TEST(NestedRecords, DeepTreesAreCutOff) {
    const int levels = 100000;
    std::string departments, menus;
    // The opening halves come first and the closing halves after, so each level lies inside the
    // one before it.
    for (int i = 0; i < levels; ++i) {
        departments += R"({"children": [)";
        menus += R"({"childrenList": [)";
    }
    for (int i = 0; i < levels; ++i) {
        departments += "]}";
        menus += "]}";
    }
    // Counts the nodes along the first children, the root included. It loops instead of recursing,
    // so the measurement itself could cope with a tree that had not been cut off.
    auto depth = [](const auto& root, auto children) {
        int count = 0;
        for (auto node = root; node; node = children(*node).empty() ? nullptr : children(*node)[0])
            ++count;
        return count;
    };
    const auto page = std::make_shared<DepPage>(nlohmann::json::parse(departments));
    const int pageDepth = depth(page, [](const DepPage& p) { return p.children(); });
    // Only a range is required: deep enough for real trees, yet far short of the input. The exact
    // limit may change without breaking this test.
    EXPECT_GT(pageDepth, 8);
    EXPECT_LT(pageDepth, levels);
    const auto menu = std::make_shared<Menu>(nlohmann::json::parse(menus));
    const int menuDepth = depth(menu, [](const Menu& m) { return m.childrenList(); });
    EXPECT_GT(menuDepth, 8);
    EXPECT_LT(menuDepth, levels);
}

TEST(NestedRecords, MenuToDictionaryRoundTrips) {
    const Menu menu(parse(R"({"moduleCode": "NEWS", "moduleId": 3, "moduleIco": null,
        "childrenList": [{"moduleName": "校园新闻"}, 5]})"));
    // The 5 is no object and makes no child menu.
    ASSERT_EQ(menu.childrenList().size(), 1u);
    const auto dict = menu.toDictionary();
    EXPECT_EQ(dict["moduleCode"], "NEWS");
    EXPECT_EQ(dict["moduleId"], "3");
    EXPECT_EQ(dict["moduleIco"], "");
    ASSERT_EQ(dict["childrenList"].size(), 1u);
    EXPECT_EQ(dict["childrenList"][0]["moduleName"], "校园新闻");
    // A menu without children still writes an empty list, so readers of the dictionary can count
    // on the key.
    EXPECT_EQ(dict["childrenList"][0]["childrenList"], nlohmann::json::array());

    const Menu back(dict);
    // The first reading has already turned numbers and nulls into text and dropped the stray
    // element, so a second pass must change nothing.
    EXPECT_EQ(back.toDictionary(), dict);
    EXPECT_EQ(Menu(parse("{}")).toDictionary()["childrenList"], nlohmann::json::array());
}

TEST(NestedRecords, TeachingWeeksComeFromObjectElements) {
    const TeachWeek week(parse(R"({"curTeachWeek": 5, "year": 2014, "month": 9, "day": 1,
        "dateTeachWeekList": [{"weekOfDay": "2014-09-01", "teachWeek": 1}, null,
                              {"weekOfDay": "2014-09-08", "teachWeek": 2}]})"));
    EXPECT_EQ(week.curTeachWeek(), "5");
    // The numbers become text without padding: month 9 gives "9" and not "09".
    EXPECT_EQ(week.year() + "-" + week.month() + "-" + week.day(), "2014-9-1");
    // The null between the two weeks is skipped, which moves the second week to index 1.
    ASSERT_EQ(week.dateTeachWeekList().size(), 2u);
    EXPECT_EQ(week.dateTeachWeekList()[1]->weekOfDay(), "2014-09-08");
    EXPECT_EQ(week.dateTeachWeekList()[1]->teachWeek(), "2");
    // A single week outside a list is not taken as a list of one.
    for (const char* reply : {R"({"dateTeachWeekList": {"weekOfDay": "x"}})",
                              R"({"dateTeachWeekList": null})", R"({"dateTeachWeekList": []})"})
        EXPECT_TRUE(TeachWeek(parse(reply)).dateTeachWeekList().empty()) << reply;
}

TEST(NestedRecords, CardGroupReadsOnlyItsKey) {
    const OneCard card(parse(R"({"key": 201405, "value": [{"effectdate": "2014-05-01"}]})"));
    EXPECT_EQ(card.key(), "201405");
    EXPECT_TRUE(card.value().empty()); // the parser gives the records
}

TEST(NestedRecords, TopicKeepsItsAttachmentListAsItStands) {
    const PostDetial topic(parse(R"({"tid": 9, "attachmentList": [{"aid": 1}, "x"],
        "attachmentDtos": [{"attachment": "http://p/1.jpg"}]})"));
    EXPECT_EQ(topic.tid(), "9");
    // Unlike the typed children of other records, the text "x" is kept, so positions match those
    // in the reply.
    ASSERT_EQ(topic.attachmentList().size(), 2u);
    EXPECT_EQ(std::get<nlohmann::json>(topic.attachmentList()[0]), parse(R"({"aid": 1})"));
    EXPECT_EQ(std::get<nlohmann::json>(topic.attachmentList()[1]), "x");
    // Stays null although attachmentDtos is filled in the reply: the record does not read that key
    // by itself.
    EXPECT_EQ(topic.postAttachmentDto(), nullptr); // the parser sets the picture
    for (const char* reply :
         {R"({"attachmentList": {"aid": 1}})", R"({"attachmentList": null})", R"({})"})
        EXPECT_TRUE(PostDetial(parse(reply)).attachmentList().empty()) << reply;
}

TEST(NestedRecords, CommentKeepsItsChildrenAsTheyStand) {
    const PostComment comment(parse(R"({"pid": 4, "message": "[001]好",
        "children": [{"pid": 5}, {"pid": 6}]})"));
    EXPECT_EQ(comment.pid(), "4");
    EXPECT_EQ(comment.message(), "[001]好");
    ASSERT_EQ(comment.children().size(), 2u);
    // The element is still the JSON object of the reply, not a comment record, so whoever needs a
    // record must build it from this.
    EXPECT_EQ(std::get<nlohmann::json>(comment.children()[1]), parse(R"({"pid": 6})"));
    for (const char* reply : {R"({"children": null})", R"({"children": "2"})", R"({})"})
        EXPECT_TRUE(PostComment(parse(reply)).children().empty()) << reply;

    const PostChildComment child(parse(R"({"pid": 5, "children": [{"pid": 7}]})"));
    EXPECT_EQ(child.pid(), "5");
    // In a child comment this field is a text, so a list there reads as empty and the nesting ends
    // at this level.
    EXPECT_EQ(child.children(), "");
}

} // namespace
