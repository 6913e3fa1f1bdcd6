#pragma once

#include "PXLibrary/PXRecordRule.h"
#include "app/model/UserRecord.h"

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

// The signed-in user's record, stored under "loginUser" without its password fields.
class User final : public UserRecord {
public:
    User() = default;
    explicit User(const nlohmann::json& dict);

    // Every field but the two password fields.
    nlohmann::json toDict() const;

    const std::string& passwd() const { return m_passwd; }
    void setPasswd(std::string value) { m_passwd = std::move(value); }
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
    // The fields of its own that may be stored; the password fields are read apart.
    static std::span<const PXRecordField<User>> storedFields();

    std::string m_passwd;
    std::string m_createTime;
    std::string m_updateTime;
    std::string m_cookiesID;
    std::string m_mailuserid;
    std::string m_domain;
    std::string m_password;
};
