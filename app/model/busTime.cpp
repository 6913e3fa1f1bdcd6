/*
 * Fills a bus trip from a JSON dictionary: the constructor gives PXRecordRule::fill a static table
 * that names the member for each key.
 */
#include "app/model/busTime.h"

busTime::busTime(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<busTime>> busTime::fields() {
    // The array outlives the call because it is static, which keeps the returned span valid.
    // Entries name their members explicitly, so their order need not follow the declarations in
    // the class.
    static constexpr PXRecordField<busTime> table[] = {
        {"busId", &busTime::m_busId},
        {"departureAddress", &busTime::m_departureAddress},
        {"destination", &busTime::m_destination},
        {"startTime", &busTime::m_startTime},
        {"startAddress", &busTime::m_startAddress},
        {"car", &busTime::m_car},
        {"carCount", &busTime::m_carCount},
        {"campus", &busTime::m_campus},
        {"status", &busTime::m_status},
        {"createTime", &busTime::m_createTime},
        {"promulgator", &busTime::m_promulgator},
        {"comments", &busTime::m_comments},
        {"dockingSite", &busTime::m_dockingSite},
        {"lineName", &busTime::m_lineName},
    };
    return table;
}
