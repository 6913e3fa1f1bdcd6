/*
 * Holds one card as raw JSON values, reached by name through the property table and read through
 * const accessors.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one found card.
class NFixCardModel final : public BaseModel {
public:
    static const PropertyTable<NFixCardModel>& properties();

    const nlohmann::json& FromCardID() const { return m_FromCardID; }
    const nlohmann::json& FromName() const { return m_FromName; }
    const nlohmann::json& ToIDNo() const { return m_ToIDNo; }
    const nlohmann::json& ToName() const { return m_ToName; }
    const nlohmann::json& DATETIME() const { return m_DATETIME; }
    const nlohmann::json& Tel() const { return m_Tel; }
    const nlohmann::json& Email() const { return m_Email; }
    const nlohmann::json& Addr() const { return m_Addr; }
    const nlohmann::json& Sno() const { return m_Sno; }

private:
    // Fields start as an empty JSON string, not null. The type can equally hold a number or null,
    // so check is_string() before reading one as text, since nlohmann's get throws on a mismatch.
    nlohmann::json m_FromCardID = "";
    nlohmann::json m_FromName = "";
    nlohmann::json m_ToIDNo = "";
    nlohmann::json m_ToName = "";
    nlohmann::json m_DATETIME = "";
    nlohmann::json m_Tel = "";
    nlohmann::json m_Email = "";
    nlohmann::json m_Addr = "";
    nlohmann::json m_Sno = "";
};

} // namespace oscava
