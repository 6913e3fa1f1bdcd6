#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

// A thin wrapper over one SQLite database whose callers take turns: every block runs alone, so
// blocks from different threads never interleave. Statements are prepared once and kept.
class DatabaseQueue final {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;

    // One column of a result row.
    struct Field {
        bool isNull = true;
        std::int64_t integer = 0; // the value read as an integer (0 for a text that is none)
        std::string text;         // the value read as text ("" for NULL)
    };
    using Row = std::vector<Field>;

    // What a block may do with the database. Failures are logged and leave nothing changed.
    class Database final {
    public:
        // False when the statement fails.
        bool executeUpdate(const std::string& sql, const std::vector<Value>& values = {});
        // The rows it got (none when the statement fails).
        std::vector<Row> executeQuery(const std::string& sql,
                                      const std::vector<Value>& values = {});
        // The row id of the last row inserted on this database.
        std::int64_t lastInsertRowId() const;

        explicit Database(SQLite::Database& db);
        ~Database();

    private:
        SQLite::Statement& prepared(const std::string& sql);
        SQLite::Database& m_db;
        std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> m_statements;
    };

    // Opens (creating when missing) the file; isOpen() tells whether that worked.
    explicit DatabaseQueue(const std::filesystem::path& file);
    ~DatabaseQueue();
    DatabaseQueue(const DatabaseQueue&) = delete;
    DatabaseQueue& operator=(const DatabaseQueue&) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // Runs the block alone with the database; nothing when it is not open.
    void inDatabase(const std::function<void(Database&)>& block);
    // The same inside one transaction, committed when the block returns.
    void inTransaction(const std::function<void(Database&)>& block);

private:
    std::recursive_mutex m_mutex;
    std::unique_ptr<SQLite::Database> m_db;
    std::unique_ptr<Database> m_handle;
};
