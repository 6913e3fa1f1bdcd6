/*
 * Fills a member from JSON using a table of keys and members.
 */
#include "app/model/AlumunsMember.h"

AlumunsMember::AlumunsMember(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Static storage keeps the table alive behind the returned span.
std::span<const PXRecordField<AlumunsMember>> AlumunsMember::fields() {
    static constexpr PXRecordField<AlumunsMember> table[] = {
        {"userId", &AlumunsMember::m_userId},
        {"name", &AlumunsMember::m_name},
        {"head", &AlumunsMember::m_head},
    };
    return table;
}
