/*
 * Fills the current week's strings through the key table, then builds the nested list of
 * SingleWeek records from the same dictionary.
 */
#include "app/model/TeachWeek.h"

#include "PXLibrary/PXApiBaseBean.h"

TeachWeek::TeachWeek(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
    // Handled apart from fill() because the target is a vector of records, not a string with a row
    // in the table.
    m_dateTeachWeekList = PXApiBaseBean::arrayForKey<SingleWeek>("dateTeachWeekList", dict);
}

std::span<const PXRecordField<TeachWeek>> TeachWeek::fields() {
    static constexpr PXRecordField<TeachWeek> table[] = {
        {"schoolYear", &TeachWeek::m_schoolYear},
        {"year", &TeachWeek::m_year},
        {"month", &TeachWeek::m_month},
        {"day", &TeachWeek::m_day},
        {"schoolTerm", &TeachWeek::m_schoolTerm},
        {"week", &TeachWeek::m_week},
        {"curTeachWeek", &TeachWeek::m_curTeachWeek},
    };
    return table;
}
