#pragma once

#include <memory>
#include <string>

namespace platform {
class SQLiteDatabase;
}

// Opens SQLite databases in the documents folder.
class SingleDB final {
public:
    static SingleDB& getInstance();

    // The database of that file name in Documents, created when missing; none (logged) when it
    // cannot be opened.
    std::shared_ptr<platform::SQLiteDatabase> loadDB(const std::string& name) const;

private:
    SingleDB() = default;
};
