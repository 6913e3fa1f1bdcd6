/*
 * Converts a meeting from JSON and back. Both directions use the table from fields(), so a key
 * changed there changes for reading and writing together.
 */
#include "app/model/Meeting.h"

Meeting::Meeting(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Builds a new JSON value, so later changes to the meeting do not reach it.
nlohmann::json Meeting::toDictionary() const {
    return PXRecordRule::toDict(*this, fields());
}

std::span<const PXRecordField<Meeting>> Meeting::fields() {
    // Row order does not show in the output, as nlohmann::json sorts object keys by default.
    static constexpr PXRecordField<Meeting> table[] = {
        {"status", &Meeting::m_status},         {"updateTime", &Meeting::m_updateTime},
        {"createTime", &Meeting::m_createTime}, {"endTime", &Meeting::m_endTime},
        {"startTime", &Meeting::m_startTime},   {"holdDate", &Meeting::m_holdDate},
        {"address", &Meeting::m_address},       {"attendance", &Meeting::m_attendance},
        {"organizers", &Meeting::m_organizers}, {"meetingContent", &Meeting::m_meetingContent},
        {"userId", &Meeting::m_userId},         {"meetingId", &Meeting::m_meetingId},
    };
    return table;
}
