/*
 * Keeps four reply values as raw JSON behind read-only accessors, so a field can hold a string, a
 * number or null alike.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one entry of a usage analysis.
class AnalysisModel final : public BaseModel {
public:
    static const PropertyTable<AnalysisModel>& properties();

    const nlohmann::json& Area() const { return m_Area; }
    const nlohmann::json& Code() const { return m_Code; }
    const nlohmann::json& Count() const { return m_Count; }
    const nlohmann::json& Name() const { return m_Name; }

private:
    // Starts as a JSON empty string; a default-constructed value would be null.
    nlohmann::json m_Area = "";
    nlohmann::json m_Code = "";
    nlohmann::json m_Count = "";
    nlohmann::json m_Name = "";
};

} // namespace oscava
