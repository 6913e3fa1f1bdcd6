/*
 * Serialises access to one SQLite file and keeps its prepared statements. The constructor opens
 * and checks the file, and tries once more with a fresh one after moving a bad one aside. Callers
 * then pass blocks to inDatabase() or inTransaction(), which hold the mutex while the block works
 * through Database. Database catches the errors of its statements and counts them, and that count
 * decides between commit and rollback.
 */
#include "UI/IM/service/DatabaseQueue.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SQLiteDatabase.h"

#include <stdexcept>

namespace {

void bindAll(platform::SQLiteStatement& statement,
             const std::vector<DatabaseQueue::Value>& values) {
    // SQLite numbers parameters from 1, so the first value goes to parameter 1.
    int index = 1;
    for (const auto& value : values) {
        if (const auto* text = std::get_if<std::string>(&value))
            statement.bind(index, *text);
        else if (const auto* integer = std::get_if<std::int64_t>(&value))
            statement.bind(index, *integer);
        else
            statement.bindNull(index);
        ++index;
    }
}

void logFailure(const std::string& sql, const std::exception& e) {
    platform::Log::debug("database: " + std::string(e.what()) + " in: " + sql);
}

// Moves the file aside with its write-ahead log; the new name, or nothing when it could not be
// moved.
std::optional<std::filesystem::path> movedAside(const std::filesystem::path& file) {
    auto aside = platform::moveAside(file);
    if (!aside)
        return std::nullopt;
    std::error_code ec;
    // SQLite finds the log by the database's name plus "-wal", so it must follow the new name or
    // its changes would be lost to the kept copy. The "-shm" file is only an index to that log and
    // can be rebuilt. A missing file is no error here.
    std::filesystem::rename(file.string() + "-wal", aside->string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    return aside;
}

} // namespace

DatabaseQueue::DatabaseQueue(const std::filesystem::path& file,
                             std::span<const char* const> schema) {
    if (!platform::SQLiteDatabase::isAvailable())
        return; // not the file's fault: it stays for a start with the module
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto reason = open(file, schema);
    if (!reason)
        return;
    const auto aside = movedAside(file);
    // The second open() runs inside this message: the queue stays closed without it. It returns a
    // reason on failure, so a value means that no new file could be made.
    platform::Log::debug("database: " + file.string() + " unusable (" + *reason + "), " +
                         (aside ? "kept as " + aside->string() : "could not be moved aside") +
                         (open(file, schema) ? ", no new one could be made" : ", started anew"));
}

std::optional<std::string> DatabaseQueue::open(const std::filesystem::path& file,
                                               std::span<const char* const> schema) {
    // The handle goes first, as it holds statements and a reference into the database.
    m_handle.reset();
    m_db.reset();
    try {
        m_db = platform::SQLiteDatabase::open(file);
        std::string verdict;
        {
            // The inner scope ends the check's statement before the schema runs. Only the first
            // row is read: "ok" passes, and no row at all leaves the verdict empty and fails.
            const auto check = m_db->prepare("PRAGMA quick_check");
            if (check->executeStep())
                verdict = check->getString(0);
        }
        if (verdict != "ok")
            throw std::runtime_error("integrity check: " + verdict);
        for (const char* sql : schema)
            m_db->exec(sql);
        m_handle = std::make_unique<Database>(*m_db);
        return std::nullopt;
    } catch (const std::exception& e) {
        // Closes the file so that it can be moved aside, and makes isOpen() false.
        m_db.reset();
        return std::string(e.what());
    }
}

DatabaseQueue::~DatabaseQueue() {
    std::lock_guard lock(m_mutex);
    m_handle.reset(); // statements go before their database
    m_db.reset();
}

void DatabaseQueue::inDatabase(const std::function<void(Database&)>& block) {
    // The mutex is recursive, so a block may call the queue again on its own thread while other
    // threads wait.
    std::lock_guard lock(m_mutex);
    if (m_handle)
        block(*m_handle);
}

bool DatabaseQueue::inTransaction(const std::function<void(Database&)>& block) {
    std::lock_guard lock(m_mutex);
    if (!m_handle || !m_handle->executeUpdate("BEGIN"))
        return false;
    // Failures are compared, not reset: 3 before and 4 after means one statement of this block
    // failed, a query included. A nested inTransaction() fails at its BEGIN, which counts too and
    // so rolls back the outer transaction.
    const auto failures = m_handle->failures();
    block(*m_handle);
    if (m_handle->failures() == failures && m_handle->executeUpdate("COMMIT"))
        return true;
    // Reached after a failed COMMIT as well, so that the transaction does not stay open for the
    // next block.
    m_handle->executeUpdate("ROLLBACK");
    return false;
}

DatabaseQueue::Database::Database(platform::SQLiteDatabase& db) : m_db(db) {}

DatabaseQueue::Database::~Database() = default;

std::int64_t DatabaseQueue::Database::lastInsertRowId() const {
    return m_db.getLastInsertRowid();
}

platform::SQLiteStatement& DatabaseQueue::Database::prepared(const std::string& sql) {
    // When prepare throws, the slot stays empty and the next call with this text tries again.
    auto& slot = m_statements[sql];
    if (!slot)
        slot = m_db.prepare(sql);
    else {
        slot->tryReset();
        // Without this, a call with fewer values would reuse those of the call before; now the
        // rest are NULL.
        slot->clearBindings();
    }
    return *slot;
}

bool DatabaseQueue::Database::executeUpdate(const std::string& sql,
                                            const std::vector<Value>& values) {
    try {
        auto& statement = prepared(sql);
        bindAll(statement, values);
        // Rows are stepped through and dropped, so a statement that returns some still runs to its
        // end.
        while (statement.executeStep()) {
        }
        statement.tryReset();
        return true;
    } catch (const std::exception& e) {
        logFailure(sql, e);
        ++m_failures;
        return false;
    }
}

// A step that fails midway leaves the rows read so far in the result; failures() tells this from a
// complete answer.
std::vector<DatabaseQueue::Row>
DatabaseQueue::Database::executeQuery(const std::string& sql, const std::vector<Value>& values) {
    std::vector<Row> rows;
    try {
        auto& statement = prepared(sql);
        bindAll(statement, values);
        const int columns = statement.getColumnCount();
        while (statement.executeStep()) {
            Row row(static_cast<std::size_t>(columns));
            for (int i = 0; i < columns; ++i) {
                auto& field = row[static_cast<std::size_t>(i)];
                // The NULL test comes first because SQLite leaves a column's type undefined once
                // its value has been converted.
                field.isNull = statement.isNull(i);
                field.integer = statement.getInt64(i);
                field.text = statement.getString(i);
            }
            rows.push_back(std::move(row));
        }
        statement.tryReset();
    } catch (const std::exception& e) {
        logFailure(sql, e);
        ++m_failures;
    }
    return rows;
}
