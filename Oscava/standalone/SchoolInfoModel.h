/*
 * Stores a school record as raw JSON values and lets other code read them. Filling goes by the
 * table from properties(), which names a member for each key, while reading goes through the const
 * accessors.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one school served by the card firm.
class SchoolInfoModel final : public BaseModel {
public:
    // Static, because the table describes the class and holds no values of a particular record.
    static const PropertyTable<SchoolInfoModel>& properties();

    // The accessors convert nothing. A caller must check or convert the JSON type itself, as
    // get<int>() on a string throws.
    const nlohmann::json& SchoolName() const { return m_SchoolName; }
    const nlohmann::json& ServerIp() const { return m_ServerIp; }
    const nlohmann::json& Port() const { return m_Port; }
    const nlohmann::json& Remark() const { return m_Remark; }
    const nlohmann::json& LogoName() const { return m_LogoName; }
    const nlohmann::json& IsEnable() const { return m_IsEnable; }
    const nlohmann::json& SchoolCode() const { return m_SchoolCode; }
    const nlohmann::json& ID() const { return m_ID; }
    const nlohmann::json& Name() const { return m_Name; }
    const nlohmann::json& EntityType() const { return m_EntityType; }
    const nlohmann::json& CreateTime() const { return m_CreateTime; }
    const nlohmann::json& Date() const { return m_Date; }
    const nlohmann::json& ValidMessage() const { return m_ValidMessage; }

private:
    // A field starts as a JSON string and not as null, so is_null() can't tell that it was never
    // filled.
    nlohmann::json m_SchoolName = "";
    nlohmann::json m_ServerIp = "";
    nlohmann::json m_Port = "";
    nlohmann::json m_Remark = "";
    nlohmann::json m_LogoName = "";
    nlohmann::json m_IsEnable = "";
    nlohmann::json m_SchoolCode = "";
    nlohmann::json m_ID = "";
    nlohmann::json m_Name = "";
    nlohmann::json m_EntityType = "";
    nlohmann::json m_CreateTime = "";
    nlohmann::json m_Date = "";
    nlohmann::json m_ValidMessage = "";
};

} // namespace oscava
