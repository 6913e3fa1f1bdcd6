// SQLiteCpp behind the database seam (platform/SQLiteDatabase.h).
#include "platform/SQLiteDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace {

// Forwards each call to a SQLiteCpp statement. Its errors come out as SQLite::Exception, since
// nothing is caught here.
class Statement final : public platform::SQLiteStatement {
public:
    // Compiles the SQL at once against the open database, so a syntax error already throws from
    // prepare.
    Statement(SQLite::Database& db, const std::string& sql) : m_statement(db, sql) {}

    // Parameters count from 1 but result columns from 0: the first of each is bind(1, value) and
    // getInt64(0).
    void bind(int index, std::int64_t value) override { m_statement.bind(index, value); }
    void bind(int index, const std::string& value) override { m_statement.bind(index, value); }
    // SQLiteCpp's bind with an index and no value binds NULL.
    void bindNull(int index) override { m_statement.bind(index); }
    // True while there is a row to read, false once the statement is done.
    bool executeStep() override { return m_statement.executeStep(); }
    // For statements that return no rows; it gives the number of rows changed and throws if a row
    // comes back.
    int exec() override { return m_statement.exec(); }
    int getColumnCount() const override { return m_statement.getColumnCount(); }
    bool isNull(int column) const override { return m_statement.isColumnNull(column); }
    std::int64_t getInt64(int column) const override {
        return m_statement.getColumn(column).getInt64();
    }
    std::string getString(int column) const override {
        return m_statement.getColumn(column).getString();
    }
    // Makes the statement ready to run again but keeps its bound values; clearBindings sets those
    // to NULL.
    void reset() override { m_statement.reset(); }
    // Unlike reset it does not throw: the result code is dropped, which suits clean-up after a
    // failed step.
    void tryReset() override { m_statement.tryReset(); }
    void clearBindings() override { m_statement.clearBindings(); }

private:
    SQLite::Statement m_statement;
};

class Database final : public platform::SQLiteDatabase {
public:
    // Creates the file when it does not exist, and throws when it cannot be opened.
    explicit Database(const std::string& file)
        : m_db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {}

    int exec(const std::string& sql) override { return m_db.exec(sql); }
    std::unique_ptr<platform::SQLiteStatement> prepare(const std::string& sql) override {
        return std::make_unique<Statement>(m_db, sql);
    }
    std::int64_t getLastInsertRowid() const override { return m_db.getLastInsertRowid(); }

private:
    SQLite::Database m_db;
};

} // namespace

// Each call opens a connection of its own and passes ownership to the caller as a plain pointer. A
// failed open throws instead of returning null.
extern "C" __attribute__((visibility("default"))) platform::SQLiteDatabase*
ilanyi_sqlite_open(const std::string& file) {
    return new Database(file);
}
