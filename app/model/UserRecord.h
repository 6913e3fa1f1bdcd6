/*
 * Holds the identity fields shared by the user types, each as a string, and can turn them back
 * into JSON for derived classes. UserProfile builds on it, and its constructor relies on this part
 * being filled first.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The fields every record of a user carries: the signed-in user and the profiles.
class UserRecord {
protected:
    UserRecord() = default;
    explicit UserRecord(const nlohmann::json& dict);
    // Protected and not virtual, so a record cannot be destroyed through a pointer to this base.
    ~UserRecord() = default;

    // These fields under their keys.
    nlohmann::json toDict() const;

public:
    const std::string& userId() const { return m_userId; }
    // Setters take the string by value and move it in: a temporary costs no copy, an lvalue one.
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& account() const { return m_account; }
    void setAccount(std::string value) { m_account = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    const std::string& sex() const { return m_sex; }
    void setSex(std::string value) { m_sex = std::move(value); }
    // Must be non-empty before the editor will create a class for this user.
    const std::string& inYear() const { return m_inYear; }
    void setInYear(std::string value) { m_inYear = std::move(value); }
    const std::string& roleType() const { return m_roleType; }
    void setRoleType(std::string value) { m_roleType = std::move(value); }
    // Compared as text, not as a number: the settings tab drops its password row when this equals
    // "2".
    const std::string& registerType() const { return m_registerType; }
    void setRegisterType(std::string value) { m_registerType = std::move(value); }

private:
    static std::span<const PXRecordField<UserRecord>> fields();

    std::string m_userId;
    std::string m_account;
    std::string m_name;
    std::string m_head;
    std::string m_sex;
    std::string m_inYear;
    std::string m_roleType;
    std::string m_registerType;
};
