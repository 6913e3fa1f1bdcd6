/*
 * Fills a building record from a JSON object through a table of keys and members.
 */
#include "app/model/FreeRoom.h"

FreeRoom::FreeRoom(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<FreeRoom>> FreeRoom::fields() {
    // The rows are compile-time constants, so repeated calls return the same table without
    // building it again.
    static constexpr PXRecordField<FreeRoom> table[] = {
        {"buildingId", &FreeRoom::m_buildingId}, {"buildingName", &FreeRoom::m_buildingName},
        {"department", &FreeRoom::m_department}, {"code", &FreeRoom::m_code},
        {"classRoom", &FreeRoom::m_classRoom},
    };
    return table;
}
