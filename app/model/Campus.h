/*
 * Holds a directory club that can be shown as a list row. The constructor fills the strings from
 * JSON but does not set a height; countHeight() does that, and gives 70 whatever the texts hold.
 * Campas is a different class, for a campus, so check the spelling when including either.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "PXLibrary/PXTableBean.h"

// A club of the club directory.
class Campus final : public PXTableBean {
public:
    // Leaves userId and foundDate empty, not "0", as the table is not used here.
    Campus() = default;
    explicit Campus(const nlohmann::json& dict);

    void countHeight() override;

    // Comes from the JSON key "id", so searching the reply for "cid" will not find it.
    const std::string& cid() const { return m_cid; }
    void setCid(std::string value) { m_cid = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& groupName() const { return m_groupName; }
    void setGroupName(std::string value) { m_groupName = std::move(value); }
    const std::string& groupDesc() const { return m_groupDesc; }
    void setGroupDesc(std::string value) { m_groupDesc = std::move(value); }
    const std::string& groupFunctions() const { return m_groupFunctions; }
    void setGroupFunctions(std::string value) { m_groupFunctions = std::move(value); }
    const std::string& principal() const { return m_principal; }
    void setPrincipal(std::string value) { m_principal = std::move(value); }
    const std::string& contactWay() const { return m_contactWay; }
    void setContactWay(std::string value) { m_contactWay = std::move(value); }
    // Text as stored, with no date parsing here.
    const std::string& foundDate() const { return m_foundDate; }
    void setFoundDate(std::string value) { m_foundDate = std::move(value); }
    const std::string& remark() const { return m_remark; }
    void setRemark(std::string value) { m_remark = std::move(value); }

private:
    static std::span<const PXRecordField<Campus>> fields();

    std::string m_cid;
    std::string m_userId;
    std::string m_groupName;
    std::string m_groupDesc;
    std::string m_groupFunctions;
    std::string m_principal;
    std::string m_contactWay;
    std::string m_foundDate;
    std::string m_remark;
};
