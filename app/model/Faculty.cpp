/*
 * Fills a faculty record from a JSON object, using one table of keys and members.
 */
#include "app/model/Faculty.h"

Faculty::Faculty(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Faculty>> Faculty::fields() {
    // Must stay static: the returned span only points at these rows.
    static constexpr PXRecordField<Faculty> table[] = {
        {"facultyId", &Faculty::m_facultyId},
        {"code", &Faculty::m_code},
        {"name", &Faculty::m_name},
        {"createTime", &Faculty::m_createTime},
        {"updateTime", &Faculty::m_updateTime},
    };
    return table;
}
