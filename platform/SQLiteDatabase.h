#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One prepared statement of an SQLiteDatabase. Failures throw std::runtime_error with SQLite's
// message, so that a store keeps all of a task's statements in one try block.
class SQLiteStatement {
public:
    virtual ~SQLiteStatement() = default;

    // Parameters count from 1.
    virtual void bind(int index, std::int64_t value) = 0;
    virtual void bind(int index, const std::string& value) = 0;
    virtual void bindNull(int index) = 0;

    // Steps to the next row: true while there is one.
    virtual bool executeStep() = 0;
    // Runs a statement that returns no rows; the rows it changed.
    virtual int exec() = 0;

    // Columns of the current row count from 0.
    virtual int getColumnCount() const = 0;
    virtual bool isNull(int column) const = 0;
    virtual std::int64_t getInt64(int column) const = 0;
    virtual std::string getString(int column) const = 0; // "" for NULL

    // Back to before the first step, the bindings kept; tryReset does not throw.
    virtual void reset() = 0;
    virtual void tryReset() = 0;
    virtual void clearBindings() = 0;
};

// An SQLite database file. SQLite itself lives in a module loaded with the first database, so
// that it stays out of the app's start. Failures throw std::runtime_error, as the statements do.
class SQLiteDatabase {
public:
    virtual ~SQLiteDatabase() = default;

    // Whether the SQLite module loads (loading it on the first call); a log line when not.
    static bool isAvailable();
    // Opens the file for reading and writing, creating it when missing; throws when it cannot,
    // kUnavailable when the module does not load.
    static std::unique_ptr<SQLiteDatabase> open(const std::filesystem::path& file);
    static constexpr const char* kUnavailable = "the SQLite module could not be loaded";

    // Runs one or more statements that return no rows; the rows changed by the last.
    virtual int exec(const std::string& sql) = 0;
    virtual std::unique_ptr<SQLiteStatement> prepare(const std::string& sql) = 0;
    virtual std::int64_t getLastInsertRowid() const = 0;
};

// A transaction rolled back when it goes without commit().
class SQLiteTransaction final {
public:
    explicit SQLiteTransaction(SQLiteDatabase& db);
    ~SQLiteTransaction();
    SQLiteTransaction(const SQLiteTransaction&) = delete;
    SQLiteTransaction& operator=(const SQLiteTransaction&) = delete;

    void commit();

private:
    SQLiteDatabase& m_db;
    bool m_done = false;
};

namespace detail {

// The module's one exported symbol: opens a database, which the caller owns (throws like
// SQLiteDatabase::open).
using SQLiteEntry = SQLiteDatabase* (*)(const std::string& file);
inline constexpr const char* kSQLiteEntryName = "ilanyi_sqlite_open";

} // namespace detail

} // namespace platform
