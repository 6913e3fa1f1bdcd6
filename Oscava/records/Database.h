#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oscava/records/HttpDataItem.h"

namespace SQLite {
class Database;
}

namespace oscava {

// The card module's own SQLite store "Database.db" in the documents folder: the card firm's
// function list (table UI), card messages (CardMessageTable) and one table per stored record
// class (FunctionModel, CardMessageModel). Values always travel as bound arguments; table names
// come only from the fixed list. Failures give false, 0 or empty lists.
class Database final {
public:
    // The tables, the only names a statement may carry.
    static constexpr const char* kUI = "UI";
    static constexpr const char* kCardMessageTable = "CardMessageTable";

    // Opens the store at file and creates the missing tables.
    explicit Database(std::filesystem::path file = filePath("Database.db"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static Database& shareddatabase();
    // The documents folder, joined with name when it is not empty.
    static std::filesystem::path filePath(const std::string& name = {});

    bool createDatabase();
    // Creates nothing: the record tables are made with the store.
    bool createTableByModel();

    // Record is FunctionModel or CardMessageModel.
    template <class Record> bool insertModel(const Record& record);
    template <class Record> std::vector<Record> queryModel(int start, int count);

    int itemCount(const std::string& table);
    bool isExistItem(const std::vector<HttpDataItem>& rows, const std::string& table);
    // UI: one row per element; CardMessageTable: the last element only; nothing when isExistItem.
    void insertArray(const std::vector<HttpDataItem>& rows, const std::string& table);
    // Empties UI and stores rows in one transaction (a failure keeps the rows before).
    void replaceUI(const std::vector<HttpDataItem>& rows);
    std::vector<HttpDataItem> readItem(int start, int count, const std::string& table);
    void deleteHeadLinesDb(const std::string& table);
    // Deletes the rows whose name (UI) or name5 (other tables) is value, then closes the
    // connection.
    void deleteHeadLinesDb(const std::string& table, const std::string& whereName);
    // Empties the table of Record and stores records in one transaction.
    template <class Record> bool replaceModels(const std::vector<Record>& records);
    void deleteDataBase();
    // Closes the connection; reads open it again.
    void closeDatabase();

private:
    // The open connection, opened again when closed; none when the file cannot be opened.
    SQLite::Database* handle();
    bool insertRows(const std::vector<HttpDataItem>& rows, const std::string& table);
    template <class Record> bool insertRecord(const Record& record);

    std::filesystem::path m_file;
    std::unique_ptr<SQLite::Database> m_HeadLinesDb;
};

} // namespace oscava
