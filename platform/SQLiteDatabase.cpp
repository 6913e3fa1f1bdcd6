/*
 * Loads the SQLite module through one cached entry point, opens databases with it and wraps a run
 * of statements in a transaction.
 */
#include "platform/SQLiteDatabase.h"

#include "platform/Log.h"
#include "platform/ModuleLibrary.h"

#include <stdexcept>

namespace platform {
namespace {

detail::SQLiteEntry entry() {
    // Initialized once, even when threads race here; a null from a load that failed is kept too,
    // so it is not tried again.
    static const auto loaded =
        ModuleLibrary::entry<detail::SQLiteEntry>({.environment = "ILANYI_SQLITE_MODULE",
                                                   .fileName = "platform_sqlite",
                                                   .builtPath = ILANYI_SQLITE_MODULE,
                                                   .missing = SQLiteDatabase::kUnavailable},
                                                  detail::kSQLiteEntryName);
    return loaded;
}

} // namespace

bool SQLiteDatabase::isAvailable() {
    return entry() != nullptr;
}

std::unique_ptr<SQLiteDatabase> SQLiteDatabase::open(const std::filesystem::path& file) {
    const auto open = entry();
    if (!open)
        throw std::runtime_error(kUnavailable);
    return std::unique_ptr<SQLiteDatabase>(open(file.string()));
}

SQLiteTransaction::SQLiteTransaction(SQLiteDatabase& db) : m_db(db) {
    m_db.exec("BEGIN");
}

SQLiteTransaction::~SQLiteTransaction() {
    if (m_done)
        return;
    // An exception leaving a destructor would end the process, so a failed ROLLBACK is only
    // logged.
    try {
        m_db.exec("ROLLBACK");
    } catch (const std::exception& error) {
        Log::debug(std::string("rollback failed: ") + error.what());
    }
}

void SQLiteTransaction::commit() {
    if (m_done)
        return;
    // When COMMIT throws, m_done stays false and the destructor still sends ROLLBACK.
    m_db.exec("COMMIT");
    m_done = true;
}

} // namespace platform
