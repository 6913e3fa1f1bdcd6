/*
 * Holds one notice type as raw JSON values with read-only access. FaqViewController turns a list
 * of these into its tabs: the Name becomes the tab's title and the Code goes out as typeCode when
 * that tab's notices are requested.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one notice type of the card firm's notices.
class CardNoticeTypeModel final : public BaseModel {
public:
    static const PropertyTable<CardNoticeTypeModel>& properties();

    const nlohmann::json& ID() const { return m_ID; }
    // May hold null or a value that is not a string, so FaqViewController passes it through its
    // textOf before using it as a title.
    const nlohmann::json& Name() const { return m_Name; }
    const nlohmann::json& CreateTime() const { return m_CreateTime; }
    const nlohmann::json& Date() const { return m_Date; }
    const nlohmann::json& StrCreateTime() const { return m_StrCreateTime; }
    const nlohmann::json& ParentID() const { return m_ParentID; }
    // Selects the notices to fetch; the tab's position in the type list decides which record's
    // Code is sent.
    const nlohmann::json& Code() const { return m_Code; }
    const nlohmann::json& OrderID() const { return m_OrderID; }
    const nlohmann::json& IsNeedImg() const { return m_IsNeedImg; }
    const nlohmann::json& IsNeedAttach() const { return m_IsNeedAttach; }
    const nlohmann::json& IsOutsideUrl() const { return m_IsOutsideUrl; }
    const nlohmann::json& Creator() const { return m_Creator; }
    const nlohmann::json& IsDisplay() const { return m_IsDisplay; }
    const nlohmann::json& IsForAllSystem() const { return m_IsForAllSystem; }
    const nlohmann::json& IsNeedValidateTime() const { return m_IsNeedValidateTime; }
    const nlohmann::json& IsNeedOrder() const { return m_IsNeedOrder; }
    const nlohmann::json& IsDefaultTemplate() const { return m_IsDefaultTemplate; }

private:
    // A JSON empty string is the starting value of each field, so an unfilled record gives empty
    // text where a default-constructed value would give null.
    nlohmann::json m_ID = "";
    nlohmann::json m_Name = "";
    nlohmann::json m_CreateTime = "";
    nlohmann::json m_Date = "";
    nlohmann::json m_StrCreateTime = "";
    nlohmann::json m_ParentID = "";
    nlohmann::json m_Code = "";
    nlohmann::json m_OrderID = "";
    nlohmann::json m_IsNeedImg = "";
    nlohmann::json m_IsNeedAttach = "";
    nlohmann::json m_IsOutsideUrl = "";
    nlohmann::json m_Creator = "";
    nlohmann::json m_IsDisplay = "";
    nlohmann::json m_IsForAllSystem = "";
    nlohmann::json m_IsNeedValidateTime = "";
    nlohmann::json m_IsNeedOrder = "";
    nlohmann::json m_IsDefaultTemplate = "";
};

} // namespace oscava
