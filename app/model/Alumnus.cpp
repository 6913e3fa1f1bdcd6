/*
 * Fills an association from JSON through a table of keys and members, also on behalf of the
 * derived detail class.
 */
#include "app/model/Alumnus.h"

Alumnus::Alumnus(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// The keys must match the JSON spelling, "createrId" included. The table is static, so the span
// outlives the call.
std::span<const PXRecordField<Alumnus>> Alumnus::fields() {
    static constexpr PXRecordField<Alumnus> table[] = {
        {"alumniId", &Alumnus::m_alumniId},
        {"groupId", &Alumnus::m_groupId},
        {"alumniName", &Alumnus::m_alumniName},
        {"introduction", &Alumnus::m_introduction},
        {"createrId", &Alumnus::m_createrId},
        {"createrName", &Alumnus::m_createrName},
        {"createTime", &Alumnus::m_createTime},
        {"attachmentId", &Alumnus::m_attachmentId},
        {"head", &Alumnus::m_head},
        {"personNum", &Alumnus::m_personNum},
    };
    return table;
}
