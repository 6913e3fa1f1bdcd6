/*
 * Fills a building from JSON and gives its list row a fixed height.
 */
#include "app/model/Building.h"

Building::Building(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
    // Read separately because this member is a long long, while the table rows point at strings.
    m_buildingId = PXRecordRule::integer(dict, "buildingId");
}

void Building::countHeight() {
    setHeight(60);
}

std::span<const PXRecordField<Building>> Building::fields() {
    static constexpr PXRecordField<Building> table[] = {
        {"buildingName", &Building::m_buildingName},
        {"schoolId", &Building::m_schoolId},
    };
    return table;
}
