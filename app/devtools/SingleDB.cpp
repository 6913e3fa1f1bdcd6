/*
 * Gives access to one shared opener that keeps no database itself: each loadDB call makes sure the
 * folder exists, opens the file again and turns a standard exception into a null result.
 */
#include "app/devtools/SingleDB.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SQLiteDatabase.h"

#include <exception>
#include <filesystem>

SingleDB& SingleDB::getInstance() {
    static SingleDB instance;
    return instance;
}

std::shared_ptr<platform::SQLiteDatabase> SingleDB::loadDB(const std::string& name) const {
    try {
        const auto folder = platform::Paths::documents();
        std::filesystem::create_directories(folder);
        return platform::SQLiteDatabase::open(folder / name);
    } catch (const std::exception& error) {
        platform::Log::debug("数据库未能创建/打开");
        platform::Log::debug(error.what());
        return nullptr;
    }
}
