/*
 * Fills a found person from one JSON object through the key table of fields().
 */
#include "app/model/Classmate.h"

Classmate::Classmate(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Classmate>> Classmate::fields() {
    // Rows run two to a line; each pair is independent, so their order need not follow the member
    // declarations.
    static constexpr PXRecordField<Classmate> table[] = {
        {"inYear", &Classmate::m_inYear},       {"facultyID", &Classmate::m_facultyID},
        {"uname", &Classmate::m_uname},         {"mobile", &Classmate::m_mobile},
        {"head", &Classmate::m_head},           {"uid", &Classmate::m_uid},
        {"signature", &Classmate::m_signature}, {"page", &Classmate::m_page},
    };
    return table;
}
