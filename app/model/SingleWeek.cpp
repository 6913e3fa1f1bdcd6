/*
 * Fills one week entry from JSON through a table of two keys.
 */
#include "app/model/SingleWeek.h"

SingleWeek::SingleWeek(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<SingleWeek>> SingleWeek::fields() {
    // The span returned below refers to this static array.
    static constexpr PXRecordField<SingleWeek> table[] = {
        {"weekOfDay", &SingleWeek::m_weekOfDay},
        {"teachWeek", &SingleWeek::m_teachWeek},
    };
    return table;
}
