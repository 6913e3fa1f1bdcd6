/*
 * Fills a programme event from JSON by passing its table of keys and string members to
 * PXRecordRule.
 */
#include "app/model/SchoolDay.h"

SchoolDay::SchoolDay(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<SchoolDay>> SchoolDay::fields() {
    // "createrId" is spelled as the key is looked up; changing the spelling in this row would ask
    // for a different key. The table is static because the span does not own its rows.
    static constexpr PXRecordField<SchoolDay> table[] = {
        {"scheduleId", &SchoolDay::m_scheduleId},
        {"createrId", &SchoolDay::m_createrId},
        {"scheduleTitle", &SchoolDay::m_scheduleTitle},
        {"beginTime", &SchoolDay::m_beginTime},
        {"endTime", &SchoolDay::m_endTime},
        {"invitePerson", &SchoolDay::m_invitePerson},
        {"scheduleAddress", &SchoolDay::m_scheduleAddress},
        {"scheduleContent", &SchoolDay::m_scheduleContent},
        {"createTime", &SchoolDay::m_createTime},
        {"page", &SchoolDay::m_page},
        {"navigationUrl", &SchoolDay::m_navigationUrl},
        {"type", &SchoolDay::m_type},
    };
    return table;
}
