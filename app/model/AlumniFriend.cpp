/*
 * Fills a contact from a JSON object using a table of keys and members.
 */
#include "app/model/AlumniFriend.h"

AlumniFriend::AlumniFriend(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// The returned span points into a static table, so no caller has to keep or free it.
std::span<const PXRecordField<AlumniFriend>> AlumniFriend::fields() {
    static constexpr PXRecordField<AlumniFriend> table[] = {
        {"id", &AlumniFriend::m_id},
        {"name", &AlumniFriend::m_name},
        {"head", &AlumniFriend::m_head},
        {"sex", &AlumniFriend::m_sex},
        {"signature", &AlumniFriend::m_signature},
        {"isJoin", &AlumniFriend::m_isJoin},
    };
    return table;
}
