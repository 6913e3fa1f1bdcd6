/*
 * Loads a duty entry from JSON by handing PXRecordRule::fill a table that pairs keys with members.
 */
#include "app/model/OnDuty.h"

OnDuty::OnDuty(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<OnDuty>> OnDuty::fields() {
    // Two pairs share a line here. The members are all std::string, so a key paired with the wrong
    // member would still compile.
    static constexpr PXRecordField<OnDuty> table[] = {
        {"watchId", &OnDuty::m_watchId},           {"typeId", &OnDuty::m_typeId},
        {"department", &OnDuty::m_department},     {"watchPerson", &OnDuty::m_watchPerson},
        {"watchLeader", &OnDuty::m_watchLeader},   {"watchDate", &OnDuty::m_watchDate},
        {"typeName", &OnDuty::m_typeName},         {"watchPhone", &OnDuty::m_watchPhone},
        {"watchAddress", &OnDuty::m_watchAddress}, {"beginTime", &OnDuty::m_beginTime},
        {"endTime", &OnDuty::m_endTime},
    };
    return table;
}
