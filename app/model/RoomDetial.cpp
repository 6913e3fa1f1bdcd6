/*
 * Fills a classroom-use record from JSON, with a table that maps seventeen keys to string members.
 */
#include "app/model/RoomDetial.h"

RoomDetial::RoomDetial(const nlohmann::json& dict) {
    // The members are already built as empty strings when this body runs, so the table's member
    // pointers refer to live objects.
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<RoomDetial>> RoomDetial::fields() {
    // The quoted names are the JSON keys and have to match the reply exactly; a member can be
    // renamed freely as long as its row still points to it.
    static constexpr PXRecordField<RoomDetial> table[] = {
        {"yearMonthDay", &RoomDetial::m_yearMonthDay},
        {"schoolYear", &RoomDetial::m_schoolYear},
        {"schoolTerm", &RoomDetial::m_schoolTerm},
        {"classNum", &RoomDetial::m_classNum},
        {"className", &RoomDetial::m_className},
        {"classType", &RoomDetial::m_classType},
        {"seatNum", &RoomDetial::m_seatNum},
        {"week", &RoomDetial::m_week},
        {"startTeachWeek", &RoomDetial::m_startTeachWeek},
        {"endTeachWeek", &RoomDetial::m_endTeachWeek},
        {"attendClassLength", &RoomDetial::m_attendClassLength},
        {"attendClassNode", &RoomDetial::m_attendClassNode},
        {"attendNode", &RoomDetial::m_attendNode},
        {"timeType", &RoomDetial::m_timeType},
        {"ids", &RoomDetial::m_ids},
        {"teachBuildingName", &RoomDetial::m_teachBuildingName},
        {"remark", &RoomDetial::m_remark},
    };
    return table;
}
