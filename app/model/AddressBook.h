/*
 * Holds one address book entry as plain text fields that can be filled from JSON or set one by
 * one, and that also serves as a table row through its base class. The setters store what they are
 * given without checking it or updating related fields.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "PXLibrary/PXTableBean.h"

// A person of the address book.
class AddressBook final : public PXTableBean {
public:
    // Leaves the strings empty until the setters fill them.
    AddressBook() = default;
    // Explicit, so a JSON value never turns into an entry by accident in a call.
    explicit AddressBook(const nlohmann::json& dict);

    // Sets the row height through the base class and does not depend on the fields, so it can run
    // before they are filled.
    void countHeight() override;

    // The getters return references into the entry: copy the string if it must outlive the entry
    // or a later set.
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& userName() const { return m_userName; }
    void setUserName(std::string value) { m_userName = std::move(value); }
    const std::string& deviceId() const { return m_deviceId; }
    void setDeviceId(std::string value) { m_deviceId = std::move(value); }
    const std::string& searchStr() const { return m_searchStr; }
    void setSearchStr(std::string value) { m_searchStr = std::move(value); }
    const std::string& uid() const { return m_uid; }
    void setUid(std::string value) { m_uid = std::move(value); }
    const std::string& dzsfh() const { return m_dzsfh; }
    void setDzsfh(std::string value) { m_dzsfh = std::move(value); }
    const std::string& ykth() const { return m_ykth; }
    void setYkth(std::string value) { m_ykth = std::move(value); }
    const std::string& gh() const { return m_gh; }
    void setGh(std::string value) { m_gh = std::move(value); }
    const std::string& xm() const { return m_xm; }
    void setXm(std::string value) { m_xm = std::move(value); }
    const std::string& yddh() const { return m_yddh; }
    void setYddh(std::string value) { m_yddh = std::move(value); }
    const std::string& dzyj() const { return m_dzyj; }
    void setDzyj(std::string value) { m_dzyj = std::move(value); }

private:
    // Names the JSON key of each member below; a new member needs a row there to be read from
    // JSON.
    static std::span<const PXRecordField<AddressBook>> fields();

    std::string m_userId;
    std::string m_userName;
    std::string m_deviceId;
    std::string m_searchStr;
    std::string m_uid;
    std::string m_dzsfh;
    std::string m_ykth;
    std::string m_gh;
    std::string m_xm;
    std::string m_yddh;
    std::string m_dzyj;
};
