/*
 * Fills a student's term record from JSON by means of three keys.
 */
#include "app/model/SchoolYear.h"

SchoolYear::SchoolYear(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<SchoolYear>> SchoolYear::fields() {
    // Static storage keeps the returned span valid.
    static constexpr PXRecordField<SchoolYear> table[] = {
        {"studentId", &SchoolYear::m_studentId},
        {"year", &SchoolYear::m_year},
        {"schoolTerm", &SchoolYear::m_schoolTerm},
    };
    return table;
}
