/*
 * Fills an attachment from JSON using a table of keys and members.
 */
#include "app/model/Attachment.h"

Attachment::Attachment(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Two keys use underscores and two do not; they have to match the JSON exactly.
std::span<const PXRecordField<Attachment>> Attachment::fields() {
    static constexpr PXRecordField<Attachment> table[] = {
        {"attachmentId", &Attachment::m_attachmentId},
        {"url", &Attachment::m_url},
        {"attachment_type", &Attachment::m_attachment_type},
        {"attachment_type_name", &Attachment::m_attachment_type_name},
    };
    return table;
}
