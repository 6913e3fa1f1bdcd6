/*
 * Fills a class member's record from JSON through a table of six keys.
 */
#include "app/model/SchoolMan.h"

SchoolMan::SchoolMan(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<SchoolMan>> SchoolMan::fields() {
    // "id" and "userId" fill separate members, so neither stands in for the other.
    static constexpr PXRecordField<SchoolMan> table[] = {
        {"id", &SchoolMan::m_id},       {"userId", &SchoolMan::m_userId},
        {"name", &SchoolMan::m_name},   {"head", &SchoolMan::m_head},
        {"utype", &SchoolMan::m_utype}, {"signature", &SchoolMan::m_signature},
    };
    return table;
}
