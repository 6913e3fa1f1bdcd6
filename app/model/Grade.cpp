/*
 * Fills a class record from a JSON object, with the keys and their target members listed in one
 * table.
 */
#include "app/model/Grade.h"

Grade::Grade(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Grade>> Grade::fields() {
    // The key "createrId" is spelled as the reply's key is looked up; changing the spelling here
    // alone would look up a different key.
    static constexpr PXRecordField<Grade> table[] = {
        {"classId", &Grade::m_classId},
        {"facultyId", &Grade::m_facultyId},
        {"code", &Grade::m_code},
        {"name", &Grade::m_name},
        {"createrId", &Grade::m_createrId},
        {"createrName", &Grade::m_createrName},
        {"inYear", &Grade::m_inYear},
        {"createTime", &Grade::m_createTime},
        {"updateTime", &Grade::m_updateTime},
    };
    return table;
}
