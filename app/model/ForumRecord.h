/*
 * Provides a common base for forum records. It cannot be created on its own: a derived class calls
 * one of the protected constructors and adds its own fields, while the public getters and setters
 * serve them all.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The request fields that the forum service echoes into its records.
class ForumRecord {
protected:
    ForumRecord() = default;
    // A derived class should pass its JSON object on to this constructor; with the default one the
    // shared fields stay empty.
    explicit ForumRecord(const nlohmann::json& dict);
    // Protected and not virtual: outside code cannot delete a record through a ForumRecord
    // pointer, so own it by its derived type.
    ~ForumRecord() = default;

public:
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& depId() const { return m_depId; }
    void setDepId(std::string value) { m_depId = std::move(value); }
    const std::string& userName() const { return m_userName; }
    void setUserName(std::string value) { m_userName = std::move(value); }
    const std::string& deviceId() const { return m_deviceId; }
    void setDeviceId(std::string value) { m_deviceId = std::move(value); }
    const std::string& searchStr() const { return m_searchStr; }
    void setSearchStr(std::string value) { m_searchStr = std::move(value); }
    // The paging values are strings too, so convert them before doing arithmetic.
    const std::string& pageIndex() const { return m_pageIndex; }
    void setPageIndex(std::string value) { m_pageIndex = std::move(value); }
    const std::string& pageSize() const { return m_pageSize; }
    void setPageSize(std::string value) { m_pageSize = std::move(value); }

private:
    static std::span<const PXRecordField<ForumRecord>> fields();

    std::string m_userId;
    std::string m_depId;
    std::string m_userName;
    std::string m_deviceId;
    std::string m_searchStr;
    std::string m_pageIndex;
    std::string m_pageSize;
};
