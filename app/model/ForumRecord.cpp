/*
 * Fills the fields that forum records have in common, so that a derived record need only read its
 * own.
 */
#include "app/model/ForumRecord.h"

ForumRecord::ForumRecord(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<ForumRecord>> ForumRecord::fields() {
    // Lists this class's members only; a derived class needs a table for its own fields.
    static constexpr PXRecordField<ForumRecord> table[] = {
        {"userId", &ForumRecord::m_userId},       {"depId", &ForumRecord::m_depId},
        {"userName", &ForumRecord::m_userName},   {"deviceId", &ForumRecord::m_deviceId},
        {"searchStr", &ForumRecord::m_searchStr}, {"pageIndex", &ForumRecord::m_pageIndex},
        {"pageSize", &ForumRecord::m_pageSize},
    };
    return table;
}
