/*
 * Checks how contact sections and contacts are read from JSON and how a section forms the key of a
 * contact. Each field is kept as text, whatever type the reply gives it.
 */
#include <gtest/gtest.h>

#include "app/model/AlumniFriend.h"
#include "app/model/AlumniTouchInfo.h"

namespace {

TEST(ContactRecords, ReadEveryField) {
    // The number 2 becomes "2" and the null an empty string.
    const AlumniTouchInfo section(nlohmann::json::parse(
        R"({"name": "我的班级", "code": 2, "otherName": null, "list": [{"id": 1}]})"));
    EXPECT_EQ(section.name(), "我的班级");
    EXPECT_EQ(section.code(), "2");
    EXPECT_EQ(section.otherName(), "");
    EXPECT_TRUE(section.list().empty()); // the parser gives the contacts

    // A list where a text belongs, as in signature, reads as empty, just like isJoin, which the
    // reply does not have.
    const AlumniFriend contact(nlohmann::json::parse(
        R"({"id": 12, "name": "张三", "head": "/pic/1.jpg", "sex": 1, "signature": ["x"]})"));
    EXPECT_EQ(contact.id(), "12");
    EXPECT_EQ(contact.name(), "张三");
    EXPECT_EQ(contact.head(), "/pic/1.jpg");
    EXPECT_EQ(contact.sex(), "1");
    EXPECT_EQ(contact.signature(), "");
    EXPECT_EQ(contact.isJoin(), "");
}

// Section 1 uses the bare id; others put their code and # in front, so id 12 in section 2 gives
// 2#12. An empty code still gets the #.
TEST(ContactRecords, LinkManKeyBySection) {
    struct Case {
        const char* code;
        const char* id;
        const char* key;
    } const cases[] = {{"1", "7", "7"}, {"2", "12", "2#12"}, {"3", "5", "3#5"}, {"", "4", "#4"}};
    for (const auto& c : cases) {
        AlumniTouchInfo section;
        section.setCode(c.code);
        AlumniFriend contact;
        contact.setId(c.id);
        EXPECT_EQ(section.linkManKey(contact), c.key) << c.code;
    }
}

TEST(ContactRecords, SectionKeepsTheListItIsGiven) {
    AlumniTouchInfo section;
    auto contact = std::make_shared<AlumniFriend>(nlohmann::json{{"id", "7"}});
    section.setList({contact});
    ASSERT_EQ(section.list().size(), 1u);
    EXPECT_EQ(section.list()[0]->id(), "7");
}

} // namespace
