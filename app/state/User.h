#pragma once

#include "PXLibrary/PXRecordRule.h"

#include <span>
#include <string>

#include <nlohmann/json.hpp>

// The signed-in user's record, stored under "loginUser" without its password fields.
class User final {
public:
    User() = default;
    explicit User(const nlohmann::json& dict);

    // Every field but the two password fields.
    nlohmann::json toDict() const;

    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& account() const { return m_account; }
    void setAccount(std::string value) { m_account = std::move(value); }
    const std::string& passwd() const { return m_passwd; }
    void setPasswd(std::string value) { m_passwd = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    const std::string& sex() const { return m_sex; }
    void setSex(std::string value) { m_sex = std::move(value); }
    const std::string& inYear() const { return m_inYear; }
    void setInYear(std::string value) { m_inYear = std::move(value); }
    const std::string& roleType() const { return m_roleType; }
    void setRoleType(std::string value) { m_roleType = std::move(value); }
    const std::string& registerType() const { return m_registerType; }
    void setRegisterType(std::string value) { m_registerType = std::move(value); }
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    const std::string& updateTime() const { return m_updateTime; }
    void setUpdateTime(std::string value) { m_updateTime = std::move(value); }
    const std::string& cookiesID() const { return m_cookiesID; }
    void setCookiesID(std::string value) { m_cookiesID = std::move(value); }
    const std::string& mailuserid() const { return m_mailuserid; }
    void setMailuserid(std::string value) { m_mailuserid = std::move(value); }
    const std::string& domain() const { return m_domain; }
    void setDomain(std::string value) { m_domain = std::move(value); }
    const std::string& password() const { return m_password; }
    void setPassword(std::string value) { m_password = std::move(value); }

private:
    // The fields that may be stored; the password fields are read apart.
    static std::span<const PXRecordField<User>> storedFields();

    std::string m_userId;
    std::string m_account;
    std::string m_passwd;
    std::string m_name;
    std::string m_head;
    std::string m_sex;
    std::string m_inYear;
    std::string m_roleType;
    std::string m_registerType;
    std::string m_createTime;
    std::string m_updateTime;
    std::string m_cookiesID;
    std::string m_mailuserid;
    std::string m_domain;
    std::string m_password;
};
