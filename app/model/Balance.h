/*
 * Keeps a card account as a set of strings. Building it from JSON runs the table of fields() once;
 * nothing is read from the JSON object afterwards, so later changes come through the setters. The
 * class has no base and no virtual methods, and copying it copies each string.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A campus-card account.
class Balance final {
public:
    // An account built this way has an empty synctime; the "0" in the table plays a part only when
    // filling from JSON.
    Balance() = default;
    // The strings are already constructed and empty when the constructor body starts to fill them.
    explicit Balance(const nlohmann::json& dict);

    const std::string& account() const { return m_account; }
    void setAccount(std::string value) { m_account = std::move(value); }
    // The amount is text, so arithmetic needs a conversion by the caller, who also has to deal
    // with empty text.
    const std::string& balance() const { return m_balance; }
    void setBalance(std::string value) { m_balance = std::move(value); }
    const std::string& cardid() const { return m_cardid; }
    void setCardid(std::string value) { m_cardid = std::move(value); }
    const std::string& depcode() const { return m_depcode; }
    void setDepcode(std::string value) { m_depcode = std::move(value); }
    const std::string& flag() const { return m_flag; }
    void setFlag(std::string value) { m_flag = std::move(value); }
    const std::string& identityno() const { return m_identityno; }
    void setIdentityno(std::string value) { m_identityno = std::move(value); }
    const std::string& lasttransact() const { return m_lasttransact; }
    void setLasttransact(std::string value) { m_lasttransact = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& schoolno() const { return m_schoolno; }
    void setSchoolno(std::string value) { m_schoolno = std::move(value); }
    const std::string& sex() const { return m_sex; }
    void setSex(std::string value) { m_sex = std::move(value); }
    const std::string& synctime() const { return m_synctime; }
    void setSynctime(std::string value) { m_synctime = std::move(value); }
    // Stored apart from synctime: setting one does not update the other.
    const std::string& synctimeStr() const { return m_synctimeStr; }
    void setSynctimeStr(std::string value) { m_synctimeStr = std::move(value); }
    const std::string& userBindingTel() const { return m_userBindingTel; }
    void setUserBindingTel(std::string value) { m_userBindingTel = std::move(value); }
    // Read from the JSON key "id", not "bid".
    const std::string& bid() const { return m_bid; }
    void setBid(std::string value) { m_bid = std::move(value); }

private:
    static std::span<const PXRecordField<Balance>> fields();

    std::string m_account;
    std::string m_balance;
    std::string m_cardid;
    std::string m_depcode;
    std::string m_flag;
    std::string m_identityno;
    std::string m_lasttransact;
    std::string m_name;
    std::string m_schoolno;
    std::string m_sex;
    std::string m_synctime;
    std::string m_synctimeStr;
    std::string m_userBindingTel;
    std::string m_bid;
};
