/*
 * Holds a message as JSON values that ClassUtils writes through properties() and callers read by
 * reference; Database stores the same fields as text.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one card message.
class CardMessageModel final : public BaseModel {
public:
    static const PropertyTable<CardMessageModel>& properties();

    const nlohmann::json& Context() const { return m_Context; }
    const nlohmann::json& Title() const { return m_Title; }
    const nlohmann::json& Type() const { return m_Type; }
    const nlohmann::json& Flag() const { return m_Flag; }
    const nlohmann::json& ID() const { return m_ID; }
    const nlohmann::json& Sno() const { return m_Sno; }

private:
    // Starts as empty text, not null, so a fresh record matches one with missing keys.
    nlohmann::json m_Context = "";
    nlohmann::json m_Title = "";
    nlohmann::json m_Type = "";
    nlohmann::json m_Flag = "";
    nlohmann::json m_ID = "";
    nlohmann::json m_Sno = "";
};

} // namespace oscava
