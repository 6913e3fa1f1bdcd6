/*
 * Fills the reminder record from JSON by handing its key table to PXRecordRule.
 */
#include "app/model/Remind.h"

Remind::Remind(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Remind>> Remind::fields() {
    // The row order carries no link to the member order; each row names its own member.
    static constexpr PXRecordField<Remind> table[] = {
        {"userId", &Remind::m_userId},         {"notification", &Remind::m_notification},
        {"voice", &Remind::m_voice},           {"vibration", &Remind::m_vibration},
        {"updateTime", &Remind::m_updateTime},
    };
    return table;
}
