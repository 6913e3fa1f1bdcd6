/*
 * Keeps an account's details and flags as JSON values. ClassUtils::getModel fills the fields
 * through properties(), and the accessors then give read-only references into the record.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one account of the card.
class EaccInfoModel final : public BaseModel {
public:
    static const PropertyTable<EaccInfoModel>& properties();

    const nlohmann::json& account() const { return m_account; }
    const nlohmann::json& name() const { return m_name; }
    const nlohmann::json& accamt() const { return m_accamt; }
    const nlohmann::json& acctype() const { return m_acctype; }
    const nlohmann::json& createdatetime() const { return m_createdatetime; }
    // The flags are not turned into bool: each keeps the JSON kind of the reply, or is empty text
    // when its key was missing. Test the kind before using one as a condition.
    const nlohmann::json& IsLock() const { return m_IsLock; }
    const nlohmann::json& IsBanlace() const { return m_IsBanlace; }
    const nlohmann::json& IsGood() const { return m_IsGood; }
    const nlohmann::json& IsSpecial() const { return m_IsSpecial; }
    const nlohmann::json& IsCardMoney() const { return m_IsCardMoney; }
    const nlohmann::json& IsDisable() const { return m_IsDisable; }
    const nlohmann::json& accinfo_flag() const { return m_accinfo_flag; }
    const nlohmann::json& acctype_flag() const { return m_acctype_flag; }

private:
    // Defaults to text because a bare nlohmann::json would be null, which getModel also avoids.
    nlohmann::json m_account = "";
    nlohmann::json m_name = "";
    nlohmann::json m_accamt = "";
    nlohmann::json m_acctype = "";
    nlohmann::json m_createdatetime = "";
    nlohmann::json m_IsLock = "";
    nlohmann::json m_IsBanlace = "";
    nlohmann::json m_IsGood = "";
    nlohmann::json m_IsSpecial = "";
    nlohmann::json m_IsCardMoney = "";
    nlohmann::json m_IsDisable = "";
    nlohmann::json m_accinfo_flag = "";
    nlohmann::json m_acctype_flag = "";
};

} // namespace oscava
