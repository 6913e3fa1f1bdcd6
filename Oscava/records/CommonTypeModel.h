#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one entry of a type list (consume types, network fee types).
class CommonTypeModel final : public BaseModel {
public:
    static const PropertyTable<CommonTypeModel>& properties();

    const nlohmann::json& ID() const { return m_ID; }
    const nlohmann::json& Value() const { return m_Value; }
    const nlohmann::json& Code() const { return m_Code; }
    const nlohmann::json& Name() const { return m_Name; }

private:
    nlohmann::json m_ID = "";
    nlohmann::json m_Value = "";
    nlohmann::json m_Code = "";
    nlohmann::json m_Name = "";
};

} // namespace oscava
