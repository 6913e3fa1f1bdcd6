/*
 * Keeps the function list, the card messages and two record types in one SQLite file, over a
 * connection that handle() opens on demand. Reads and writes ask handle() first and give up when
 * it yields null, so a store that cannot be opened looks empty. Record tables take their columns
 * from the property tables, while UI rows are reordered through kUIFields both ways. The replace
 * methods put delete and insert into one transaction, and the inner insert helpers let exceptions
 * escape so that their callers can roll back and log.
 */
#include "Oscava/records/Database.h"

#include <array>
#include <string_view>

#include <SQLiteCpp/SQLiteCpp.h>

#include "Oscava/net/CardJson.h"
#include "Oscava/records/CardMessageModel.h"
#include "Oscava/records/ClassUtils.h"
#include "Oscava/records/FeeRow.h"
#include "Oscava/records/FunctionModel.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace oscava {
namespace {

// The record classes with a table of their own, and its name.
template <class Record> struct RecordTable;
// The general template has no definition, so a record class without a specialization here fails to
// compile instead of reaching SQLite with a wrong table name.
template <> struct RecordTable<FunctionModel> {
    static constexpr const char* kName = "FunctionModel";
};
template <> struct RecordTable<CardMessageModel> {
    static constexpr const char* kName = "CardMessageModel";
};

// The fields of a UI row in the order of its columns name, name1 ... name12.
constexpr std::array<std::size_t, 13> kUIFields{3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 13};
// Message rows use slots 0 to 7 in plain order, so slot 5 lands in name5, the column that deletion
// by name compares.
constexpr std::size_t kCardMessageColumns = 8;

// A count of 3 gives "?, ?, ?". It has to equal the number of columns listed in the same INSERT.
std::string placeholders(std::size_t count) {
    std::string marks;
    for (std::size_t i = 0; i < count; ++i)
        marks += i == 0 ? "?" : ", ?";
    return marks;
}

// Create, insert and select all take their columns from here, so their order agrees. The names
// enter the SQL unquoted: a property named after a keyword such as Order would break the
// statements.
template <class Record> std::vector<std::string> recordColumns() {
    return ClassUtils::getClassProperties<Record>();
}

std::string joined(const std::vector<std::string>& columns) {
    std::string text;
    for (const auto& column : columns)
        text += (text.empty() ? "" : ", ") + column;
    return text;
}

// An existing table is left as it stands, so a property added to a record class gets no column in
// a store created earlier. AUTOINCREMENT does not reuse serials, which makes ORDER BY serial the
// order of insertion. SQLite does not enforce the length 1024.
std::string createStatement(const std::string& table, const std::vector<std::string>& columns) {
    std::string sql =
        "CREATE TABLE IF NOT EXISTS " + table + " (serial INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const auto& column : columns)
        sql += ", " + column + " TEXT(1024)";
    return sql + ")";
}

// name, name1, ... name<count - 1>.
std::vector<std::string> nameColumnList(std::size_t count) {
    std::vector<std::string> columns{"name"};
    for (std::size_t i = 1; i < count; ++i)
        columns.push_back("name" + std::to_string(i));
    return columns;
}

std::string nameColumns(std::size_t count) {
    return joined(nameColumnList(count));
}

// Gate for callers' table names that are spliced into SQL, since SQLite cannot bind an identifier.
// The string_view operand makes these comparisons of text, not of pointers.
bool isTable(std::string_view table) {
    return table == Database::kUI || table == Database::kCardMessageTable ||
           table == RecordTable<FunctionModel>::kName ||
           table == RecordTable<CardMessageModel>::kName;
}

// Record values are stored as text, so a JSON number comes back from queryModel as a JSON string.
std::string valueText(const nlohmann::json& value) {
    return value.is_null() ? std::string() : CardJson::text(value);
}

void logFailure(const char* what, const std::exception& error) {
    platform::Log::debug(std::string("card store: ") + what + " failed: " + error.what());
}

} // namespace

// The result is dropped on purpose of control flow: construction succeeds even when the file
// cannot be opened, and later calls try the open again.
Database::Database(std::filesystem::path file) : m_file(std::move(file)) {
    createDatabase();
}

// Defined here because unique_ptr needs the complete SQLite::Database to delete it, and the header
// only declares that type.
Database::~Database() = default;

Database& Database::shareddatabase() {
    static Database shared;
    return shared;
}

std::filesystem::path Database::filePath(const std::string& name) {
    const auto documents = platform::Paths::documents();
    return name.empty() ? documents : documents / name;
}

// m_HeadLinesDb keeps ownership and the pointer is dead after closeDatabase, so callers fetch it
// anew. A failed open leaves the member null, and the next call tries again.
SQLite::Database* Database::handle() {
    if (!m_HeadLinesDb) {
        try {
            // SQLite can create the missing file but not the folders above it.
            std::filesystem::create_directories(m_file.parent_path());
            m_HeadLinesDb = std::make_unique<SQLite::Database>(
                m_file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        } catch (const std::exception& error) {
            logFailure("open", error);
        }
    }
    return m_HeadLinesDb.get();
}

bool Database::createDatabase() {
    auto* db = handle();
    if (!db)
        return false;
    try {
        db->exec(createStatement(kUI, nameColumnList(kUIFields.size())));
        db->exec(createStatement(kCardMessageTable, nameColumnList(kCardMessageColumns)));
        db->exec(
            createStatement(RecordTable<FunctionModel>::kName, recordColumns<FunctionModel>()));
        db->exec(createStatement(RecordTable<CardMessageModel>::kName,
                                 recordColumns<CardMessageModel>()));
        return true;
    } catch (const std::exception& error) {
        logFailure("create", error);
        return false;
    }
}

bool Database::createTableByModel() {
    return false;
}

// Lets SQL errors escape, so insertModel can log them and replaceModels can leave its transaction
// uncommitted. Columns and values both follow Record::properties(), which keeps each value under
// its own name.
template <class Record> bool Database::insertRecord(const Record& record) {
    auto* db = handle();
    if (!db)
        return false;
    const auto& properties = Record::properties();
    SQLite::Statement insert(*db, std::string("INSERT INTO ") + RecordTable<Record>::kName + " (" +
                                      joined(recordColumns<Record>()) + ") VALUES (" +
                                      placeholders(properties.size()) + ")");
    // Parameters are numbered from 1, whereas result columns are numbered from 0.
    int index = 1;
    for (const auto& property : properties)
        insert.bind(index++, valueText(record.*(property.member)));
    return insert.exec() == 1;
}

template <class Record> bool Database::insertModel(const Record& record) {
    try {
        return insertRecord(record);
    } catch (const std::exception& error) {
        logFailure("insert", error);
        return false;
    }
}

template <class Record> bool Database::replaceModels(const std::vector<Record>& records) {
    auto* db = handle();
    if (!db)
        return false;
    try {
        // Unless commit is reached, the destructor rolls back, so both the early return and an
        // exception bring the deleted rows back. insertRecord gets the same connection from
        // handle() and therefore writes inside this transaction.
        SQLite::Transaction transaction(*db);
        std::string statement = "DELETE FROM ";
        statement += RecordTable<Record>::kName;
        db->exec(statement);
        for (const auto& record : records)
            if (!insertRecord(record))
                return false;
        transaction.commit();
        return true;
    } catch (const std::exception& error) {
        logFailure("replace", error);
        return false;
    }
}

// Start 20 with count 10 gives the 21st to 30th rows in order of insertion. A failure midway
// returns the records read so far.
template <class Record> std::vector<Record> Database::queryModel(int start, int count) {
    std::vector<Record> records;
    auto* db = handle();
    if (!db || start < 0 || count <= 0)
        return records;
    try {
        const auto columns = recordColumns<Record>();
        SQLite::Statement query(*db, "SELECT " + joined(columns) + " FROM " +
                                         RecordTable<Record>::kName +
                                         " ORDER BY serial LIMIT ? OFFSET ?");
        query.bind(1, count);
        query.bind(2, start);
        while (query.executeStep()) {
            // Rebuilding an object keyed by column name lets getModel fill the record just as it
            // does from a server reply.
            nlohmann::json row = nlohmann::json::object();
            for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                const auto column = query.getColumn(i);
                row[columns[static_cast<std::size_t>(i)]] =
                    column.isNull() ? std::string() : column.getString();
            }
            records.push_back(ClassUtils::getModel<Record>(row));
        }
    } catch (const std::exception& error) {
        logFailure("query", error);
    }
    return records;
}

// The template bodies are in this file, so other files can link only to the types instantiated
// here. A further record class needs its RecordTable, its table in createDatabase and these three
// instantiations.
template bool Database::insertModel(const FunctionModel&);
template bool Database::insertModel(const CardMessageModel&);
template bool Database::replaceModels(const std::vector<FunctionModel>&);
template bool Database::replaceModels(const std::vector<CardMessageModel>&);
template std::vector<FunctionModel> Database::queryModel(int, int);
template std::vector<CardMessageModel> Database::queryModel(int, int);

int Database::itemCount(const std::string& table) {
    auto* db = handle();
    if (!db || !isTable(table))
        return 0;
    try {
        SQLite::Statement count(*db, "SELECT COUNT(*) FROM " + table);
        return count.executeStep() ? count.getColumn(0).getInt() : 0;
    } catch (const std::exception& error) {
        logFailure("count", error);
        return 0;
    }
}

// Looks only at the last row, comparing its obj3 with the name column, which kUIFields fills from
// slot 3. Message rows are not looked up, so a repeated message is stored again.
bool Database::isExistItem(const std::vector<HttpDataItem>& rows, const std::string& table) {
    auto* db = handle();
    if (!db || table != kUI || rows.empty())
        return false;
    try {
        SQLite::Statement query(*db, "SELECT COUNT(*) FROM UI WHERE name = ?");
        query.bind(1, FeeRow::text(rows.back().obj3()));
        return query.executeStep() && query.getColumn(0).getInt() > 0;
    } catch (const std::exception& error) {
        logFailure("look-up", error);
        return false;
    }
}

// An empty list or an unknown table counts as done and gives true; a missing connection gives
// false. SQL errors pass to insertArray or replaceUI.
bool Database::insertRows(const std::vector<HttpDataItem>& rows, const std::string& table) {
    auto* db = handle();
    if (!db || rows.empty())
        return db != nullptr;
    if (table == kUI) {
        SQLite::Statement insert(*db, "INSERT INTO UI (" + nameColumns(kUIFields.size()) +
                                          ") VALUES (" + placeholders(kUIFields.size()) + ")");
        for (const auto& row : rows) {
            // A statement that has run must be reset before SQLite accepts new bindings. The loop
            // below overwrites all of them, so nothing is carried over from the row before.
            insert.reset();
            // Column i takes slot kUIFields[i]: name gets slot 3, name1 slot 0, name11 slot 12 and
            // name12 slot 13. Slot 11 has no column.
            for (std::size_t i = 0; i < kUIFields.size(); ++i)
                insert.bind(static_cast<int>(i + 1), FeeRow::text(row.value(kUIFields[i])));
            insert.exec();
        }
        return true;
    }
    if (table == kCardMessageTable) {
        SQLite::Statement insert(*db, "INSERT INTO CardMessageTable (" +
                                          nameColumns(kCardMessageColumns) + ") VALUES (" +
                                          placeholders(kCardMessageColumns) + ")");
        for (std::size_t i = 0; i < kCardMessageColumns; ++i)
            insert.bind(static_cast<int>(i + 1), FeeRow::text(rows.back().value(i)));
        insert.exec();
    }
    return true;
}

// A match on the last row skips the whole batch. No transaction encloses the inserts, so rows
// stored before a failure stay.
void Database::insertArray(const std::vector<HttpDataItem>& rows, const std::string& table) {
    if (isExistItem(rows, table))
        return;
    try {
        insertRows(rows, table);
    } catch (const std::exception& error) {
        logFailure("insert", error);
    }
}

void Database::replaceUI(const std::vector<HttpDataItem>& rows) {
    auto* db = handle();
    if (!db)
        return;
    try {
        SQLite::Transaction transaction(*db);
        db->exec("DELETE FROM UI");
        // The table is already empty within this transaction, so the look-up finds nothing and the
        // rows go in. An empty list just leaves UI empty.
        if (!isExistItem(rows, kUI))
            insertRows(rows, kUI);
        transaction.commit();
    } catch (const std::exception& error) {
        logFailure("replace", error);
    }
}

std::vector<HttpDataItem> Database::readItem(int start, int count, const std::string& table) {
    std::vector<HttpDataItem> rows;
    auto* db = handle();
    if (!db || start < 0 || count <= 0 || (table != kUI && table != kCardMessageTable))
        return rows;
    const bool ui = table == kUI;
    const std::size_t columns = ui ? kUIFields.size() : kCardMessageColumns;
    try {
        SQLite::Statement query(*db, "SELECT " + nameColumns(columns) + " FROM " + table +
                                         " ORDER BY serial LIMIT ? OFFSET ?");
        query.bind(1, count);
        query.bind(2, start);
        while (query.executeStep()) {
            HttpDataItem row;
            for (std::size_t i = 0; i < columns; ++i) {
                const auto column = query.getColumn(static_cast<int>(i));
                // Reverses the mapping of insertRows, so a UI row gets its slots back except 11,
                // which stays unset.
                row.setValue(ui ? kUIFields[i] : i,
                             column.isNull() ? std::string() : column.getString());
            }
            rows.push_back(std::move(row));
        }
    } catch (const std::exception& error) {
        logFailure("read", error);
    }
    return rows;
}

void Database::deleteHeadLinesDb(const std::string& table) {
    auto* db = handle();
    if (!db || !isTable(table))
        return;
    try {
        db->exec("DELETE FROM " + table);
    } catch (const std::exception& error) {
        logFailure("delete", error);
    }
}

// The connection closes on every path, even for a table name that is not accepted. The inner block
// finalizes the statement before the connection it belongs to goes away.
void Database::deleteHeadLinesDb(const std::string& table, const std::string& whereName) {
    auto* db = handle();
    if (db && (table == kUI || table == kCardMessageTable)) {
        try {
            SQLite::Statement remove(*db, "DELETE FROM " + table + " WHERE " +
                                              (table == kUI ? "name" : "name5") + " = ?");
            remove.bind(1, whereName);
            remove.exec();
        } catch (const std::exception& error) {
            logFailure("delete", error);
        }
    }
    closeDatabase();
}

// With an error_code, remove does not throw, so a file that is missing or cannot be removed passes
// without a log entry.
void Database::deleteDataBase() {
    std::error_code ignored;
    std::filesystem::remove(m_file, ignored);
}

void Database::closeDatabase() {
    m_HeadLinesDb.reset();
}

} // namespace oscava
