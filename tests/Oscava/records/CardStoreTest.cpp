/*
 * Runs the store against real database files and reads back what was written. Typed records go
 * through insertModel and queryModel, while numbered rows go through insertArray and readItem,
 * where a slot index stands for a column. The tests use two stores: one at a path of their own,
 * and the default one, which the storing JSON parsers write to. Both are deleted before each test,
 * so no test sees the rows of another.
 */
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "Oscava/records/CardMessageModel.h"
#include "Oscava/records/ClassUtils.h"
#include "Oscava/records/Database.h"
#include "Oscava/records/FeeRow.h"
#include "Oscava/records/FunctionModel.h"
#include "Oscava/records/GetsJSONValues.h"

using oscava::CardMessageModel;
using oscava::Database;
using oscava::FeeRow;
using oscava::FunctionModel;
using oscava::HttpDataItem;

namespace {

class CardStoreTest : public ::testing::Test {
protected:
    // Deleting up front also clears what an aborted run left behind. The default store has to go
    // too, since the parsers are given no path and their rows would otherwise add to later counts.
    void SetUp() override {
        Database(file).deleteDataBase();
        Database().deleteDataBase();
    }
    // Builds a sparse row: only the slots named are set, so {{3, "ico_7"}} fills slot 3 and leaves
    // the others unset.
    static HttpDataItem row(std::initializer_list<std::pair<std::size_t, const char*>> values) {
        HttpDataItem item;
        for (const auto& [index, text] : values)
            item.setValue(index, text);
        return item;
    }
    // Reads one slot of every row as text, so a value compares the same whether it is held as a
    // number or a string.
    static std::vector<std::string> column(const std::vector<HttpDataItem>& rows,
                                           std::size_t index) {
        std::vector<std::string> texts;
        for (const auto& item : rows)
            texts.push_back(FeeRow::text(item.value(index)));
        return texts;
    }
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process share the name and rely on SetUp for a fresh file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("card-store-" + std::to_string(::getpid()) + ".db");
};

// Records go in and come back unchanged, also with quotes; rows survive reopening; reads past the
// end give nothing.
TEST_F(CardStoreTest, RecordsRoundTrip) {
    // Pasted into a statement as it stands, this name would close the literal and start a second
    // command. It has to come back unchanged, as plain data.
    const auto function = oscava::ClassUtils::getModel<FunctionModel>(
        {{"ID", 7}, {"Name", "交电费'); DROP TABLE UI; --"}, {"Paras", "a=\"1\"&b=2"}});
    {
        // This object goes out of scope before the next one opens the same path, so the reads
        // below come from the file.
        Database store(file);
        EXPECT_TRUE(store.insertModel(function));
        EXPECT_TRUE(store.insertModel(oscava::ClassUtils::getModel<CardMessageModel>(
            {{"Title", "挂失成功"}, {"Sno", "2013010237"}})));
    }
    Database store(file);
    const auto read = store.queryModel<FunctionModel>(0, 10);
    ASSERT_EQ(read.size(), 1u);
    // The ID went in as the number 7 and comes back as text.
    EXPECT_EQ(read[0].ID(), "7");
    EXPECT_EQ(read[0].Name(), "交电费'); DROP TABLE UI; --");
    EXPECT_EQ(read[0].Paras(), "a=\"1\"&b=2");
    EXPECT_EQ(read[0].Code(), "");
    EXPECT_EQ(store.itemCount("UI"), 0);
    EXPECT_EQ(store.queryModel<CardMessageModel>(0, 10).at(0).Title(), "挂失成功");
    // With one record stored, 0 as the first argument finds it and 1 is already past the end.
    EXPECT_TRUE(store.queryModel<FunctionModel>(1, 10).empty());
    EXPECT_EQ(store.itemCount("FunctionModel"), 1);
    EXPECT_EQ(store.itemCount("FunctionModel; DELETE FROM UI"), 0) << "names from the fixed list";
}

// The rows of the UI table: every column back into the field it came from, name10 included;
// a row whose icon is stored already is not stored again.
TEST_F(CardStoreTest, UIRowsMapBothWays) {
    Database store(file);
    // Every slot has its own text or sits in a distinct place, except slot 1, which is left out;
    // slot 11 is set although it is not stored.
    auto first = row({{0, "JDF"},
                      {2, "11"},
                      {3, "ico_7"},
                      {4, "1"},
                      {5, "1"},
                      {6, "0"},
                      {7, "交电费"},
                      {8, "3"},
                      {9, "1"},
                      {10, "PowerFare"},
                      {11, "1"},
                      {12, "type=1"},
                      {13, "2014-01-01"}});
    store.insertArray({first}, Database::kUI);
    // Only the icon in slot 3 matches the stored row. The name differs, so the comparison below
    // also shows that the first row is kept and not overwritten.
    store.insertArray({row({{3, "ico_7"}, {7, "重复"}})}, Database::kUI);
    const auto rows = store.readItem(0, 10, Database::kUI);
    ASSERT_EQ(rows.size(), 1u);
    for (std::size_t index : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(FeeRow::text(rows[0].value(index)), FeeRow::text(first.value(index)));
    }
    EXPECT_EQ(FeeRow::text(rows[0].value(11)), "") << "no column holds the permission flag";
    EXPECT_TRUE(store.readItem(0, 10, "FunctionModel").empty());

    // For the UI table the row to delete is named by its icon, slot 3.
    store.deleteHeadLinesDb(Database::kUI, "ico_7");
    EXPECT_TRUE(store.readItem(0, 10, Database::kUI).empty()) << "a read opens the store again";
}

TEST_F(CardStoreTest, CardMessagesKeepTheLastRowOnly) {
    Database store(file);
    // Three rows go in with one call and only the third is left. It alone carries slot 5, the
    // value by which it is deleted below.
    store.insertArray({row({{0, "一"}}), row({{0, "二"}}), row({{0, "三"}, {5, "2013010237"}})},
                      Database::kCardMessageTable);
    const auto rows = store.readItem(0, 10, Database::kCardMessageTable);
    EXPECT_EQ(column(rows, 0), (std::vector<std::string>{"三"}));
    store.deleteHeadLinesDb(Database::kCardMessageTable, "2013010237");
    EXPECT_EQ(store.itemCount(Database::kCardMessageTable), 0);
}

// The parsers that store: a function list replaces the one before; a reply without a list
// touches nothing.
TEST_F(CardStoreTest, ParsersReplaceWhatTheyStore) {
    // getsUIData both returns the parsed rows and stores them. After two rows and then one, the
    // table holds just 丙, and the null list that follows leaves it there.
    const char* first = R"({"obj":[{"IconName":"a","Code":"1","Name":"甲","StartContext":"A"},
                                   {"IconName":"b","Code":"2","Name":"乙"}]})";
    const char* second = R"({"obj":[{"IconName":"c","Code":3,"Name":"丙"}]})";
    EXPECT_EQ(oscava::GetsJSONValues::getsUIData(first).size(), 2u);
    EXPECT_EQ(oscava::GetsJSONValues::getsUIData(second).size(), 1u);
    EXPECT_TRUE(oscava::GetsJSONValues::getsUIData(R"({"obj":null})").empty());
    // Opened without a path, this is the same store the parsers wrote to.
    Database store;
    const auto rows = store.readItem(0, 10, Database::kUI);
    EXPECT_EQ(column(rows, 7), (std::vector<std::string>{"丙"}));
    // Code was sent as the number 3, and slot 0 reads it back as text.
    EXPECT_EQ(column(rows, 0), (std::vector<std::string>{"3"}));

    using oscava::GetsJSONValues;
    // The generic mapping treats the two record types differently: functions replace the earlier
    // ones, leaving one, while card messages add up, so two replies of one record each give two.
    GetsJSONValues::tranHttpDataToModelAndInsertDB<FunctionModel>(first);
    GetsJSONValues::tranHttpDataToModelAndInsertDB<FunctionModel>(second);
    GetsJSONValues::tranHttpDataToModelAndInsertDB<FunctionModel>(R"({"obj":"x"})");
    GetsJSONValues::tranHttpDataToModelAndInsertDB<CardMessageModel>(R"({"obj":[{"ID":"1"}]})");
    GetsJSONValues::tranHttpDataToModelAndInsertDB<CardMessageModel>(R"({"obj":[{"ID":"2"}]})");
    const auto functions = store.queryModel<FunctionModel>(0, 10);
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(functions[0].Name(), "丙");
    EXPECT_EQ(store.itemCount("CardMessageModel"), 2);
}

// A folder cannot be opened as a database file. Each call must then answer with false, zero or an
// empty list, so callers see an empty store and no exception.
TEST_F(CardStoreTest, UnusableFileGivesEmptyAnswers) {
    const auto folder = std::filesystem::temp_directory_path();
    Database store(folder);
    EXPECT_FALSE(store.insertModel(FunctionModel()));
    EXPECT_TRUE(store.queryModel<FunctionModel>(0, 10).empty());
    EXPECT_EQ(store.itemCount(Database::kUI), 0);
    EXPECT_TRUE(store.readItem(0, 10, Database::kUI).empty());
    Database kept(file);
    // The insert comes first so that there is something to delete, and the deletion is made
    // through the same object, while it is still alive.
    kept.insertModel(FunctionModel());
    kept.deleteDataBase();
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
