/*
 * Fills an area from JSON using a table of keys and members.
 */
#include "app/model/Area.h"

Area::Area(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// The span views a static table, so returning it is valid.
std::span<const PXRecordField<Area>> Area::fields() {
    static constexpr PXRecordField<Area> table[] = {
        {"areaId", &Area::m_areaId},
        {"areaName", &Area::m_areaName},
        {"areaParentId", &Area::m_areaParentId},
    };
    return table;
}
