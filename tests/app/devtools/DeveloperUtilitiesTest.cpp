/*
 * Checks two developer helpers: one that turns objects into JSON by asking them for their
 * properties, and one that opens SQLite databases in the Documents folder. Person lists its
 * property names and hands out a value for each, covering the kinds of value the walk must
 * convert, skip or log. The failure checks read the platform's log file, because both helpers
 * report their errors there and carry on.
 */
#include "app/devtools/PrintObject.h"
#include "app/devtools/SingleDB.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SQLiteDatabase.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// A small object graph: texts, numbers, a list, a dictionary, a friend, and a property that
// cannot be read.
class Person final : public PrintObject::Object {
public:
    std::string name;
    std::shared_ptr<const Person> friendOf;

    std::vector<std::string> propertyNames() const override {
        return {"name", "age", "nickname", "tags", "scores", "broken", "friend"};
    }
    PrintObject::Value valueForKey(const std::string& key) const override {
        if (key == "name")
            return {json(name)};
        if (key == "age")
            return {json(20)};
        // Three entries go in and two come out: the empty value is dropped while a JSON null
        // counts as a value, which gives ["a",null].
        if (key == "tags")
            return {PrintObject::List{{json("a")}, {}, {json(nullptr)}}};
        // The entry without a value loses its key too, so only math is left.
        if (key == "scores")
            return {PrintObject::Dictionary{{"math", {json(90.5)}}, {"none", {}}}};
        // The walk must catch this for the one property and go on with "friend", which comes after
        // it.
        if (key == "broken")
            throw std::runtime_error("no such value");
        if (key == "friend" && friendOf)
            return {friendOf};
        return {}; // nickname and a missing friend: none
    }
};

TEST(PrintObject, ObjectsBecomeDictionariesOfTheirConvertibleProperties) {
    auto li = std::make_shared<Person>();
    li->name = "李四";
    auto zhang = std::make_shared<Person>();
    zhang->name = "张三";
    zhang->friendOf = li;

    const json data = PrintObject::getObjectData(*zhang);
    EXPECT_EQ(data, json::parse(R"({"name":"张三","age":20,"tags":["a",null],
        "scores":{"math":90.5},"friend":{"name":"李四","age":20,"tags":["a",null],
        "scores":{"math":90.5}}})"));
    const std::string log = platform::readFile(platform::Log::file()).value_or("");
    EXPECT_NE(log.find("PrintObject Error: no such value"), std::string::npos)
        << "a property that cannot be read is logged and skipped";

    std::string error;
    const auto text = PrintObject::getJSON(*zhang, -1, &error);
    ASSERT_TRUE(text.has_value()) << error;
    // Compared after parsing, so the layout of the text and the order of its keys do not matter.
    EXPECT_EQ(json::parse(*text), data);
    EXPECT_FALSE(PrintObject::getObjectInternal({}).has_value());
    EXPECT_EQ(PrintObject::getObjectInternal({json("x")}), json("x"));
}

TEST(PrintObject, AnObjectInsideItselfEndsTheWalk) {
    // Two people who are each other's friend.
    auto a = std::make_shared<Person>();
    auto b = std::make_shared<Person>();
    a->name = "a";
    b->name = "b";
    a->friendOf = b;
    b->friendOf = a;
    const json data = PrintObject::getObjectData(*a);
    EXPECT_EQ(data["friend"]["name"], "b");
    // The walk goes from a to b and meets a again, which is left out together with its key;
    // otherwise the recursion would have no end.
    EXPECT_FALSE(data["friend"].contains("friend"));
    a->friendOf.reset(); // lets the pair go
}

TEST(SingleDB, OpensDatabasesInDocumentsAndSaysWhenItCannot) {
    const test::TemporaryHome home; // no database of an earlier test in Documents
    auto& db = SingleDB::getInstance();
    EXPECT_EQ(&db, &SingleDB::getInstance());

    const auto opened = db.loadDB("dev.sqlite");
    ASSERT_TRUE(opened);
    // SQLite may put off creating the file until something is written, so a table is made before
    // the file is looked for.
    opened->exec("CREATE TABLE t (v TEXT)");
    EXPECT_TRUE(std::filesystem::exists(platform::Paths::documents() / "dev.sqlite"));

    // A directory cannot be opened as a database file, which makes the failure certain; it shows
    // as a null result and a line in the log.
    std::filesystem::create_directories(platform::Paths::documents() / "folder");
    EXPECT_FALSE(db.loadDB("folder"));
    const std::string log = platform::readFile(platform::Log::file()).value_or("");
    EXPECT_NE(log.find("数据库未能创建/打开"), std::string::npos);
}

} // namespace
