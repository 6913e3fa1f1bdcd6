#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {
class SQLiteDatabase;
class SQLiteStatement;
} // namespace platform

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

    // What a block may do with the database. Failures are logged; one inside a transaction rolls
    // the whole transaction back.
    class Database final {
    public:
        // False when the statement fails.
        bool executeUpdate(const std::string& sql, const std::vector<Value>& values = {});
        // The rows it got (none when the statement fails).
        std::vector<Row> executeQuery(const std::string& sql,
                                      const std::vector<Value>& values = {});
        // The row id of the last row inserted on this database.
        std::int64_t lastInsertRowId() const;
        // Statements that failed so far.
        std::uint64_t failures() const { return m_failures; }

        explicit Database(platform::SQLiteDatabase& db);
        ~Database();

    private:
        platform::SQLiteStatement& prepared(const std::string& sql);
        platform::SQLiteDatabase& m_db;
        std::uint64_t m_failures = 0;
        std::unordered_map<std::string, std::unique_ptr<platform::SQLiteStatement>> m_statements;
    };

    // Opens (creating when missing) the file and runs the schema statements. A file that does not
    // open, fails the integrity check or the schema is kept aside under its name with the time
    // ("….broken-20261201-083000") and a new one is made. isOpen() tells whether that worked.
    // Without the SQLite module nothing opens and the file stays as it is.
    DatabaseQueue(const std::filesystem::path& file, std::span<const char* const> schema);
    ~DatabaseQueue();
    DatabaseQueue(const DatabaseQueue&) = delete;
    DatabaseQueue& operator=(const DatabaseQueue&) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // Runs the block alone with the database; nothing when it is not open.
    void inDatabase(const std::function<void(Database&)>& block);
    // The same inside one transaction, committed when the block returns without a failed
    // statement and rolled back otherwise; whether it was committed.
    bool inTransaction(const std::function<void(Database&)>& block);

private:
    // The reason the file could not be used; nothing when it is open.
    std::optional<std::string> open(const std::filesystem::path& file,
                                    std::span<const char* const> schema);

    std::recursive_mutex m_mutex;
    std::unique_ptr<platform::SQLiteDatabase> m_db;
    std::unique_ptr<Database> m_handle;
};
