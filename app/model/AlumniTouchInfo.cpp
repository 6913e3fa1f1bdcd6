/*
 * Fills a section's own fields from JSON and derives the keys of its contacts.
 */
#include "app/model/AlumniTouchInfo.h"

AlumniTouchInfo::AlumniTouchInfo(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Contact "15" gives "15" in section "1" but "2#15" in section "2", so equal ids of different
// kinds do not collide.
std::string AlumniTouchInfo::linkManKey(const AlumniFriend& contact) const {
    return m_code == "1" ? contact.id() : m_code + "#" + contact.id();
}

std::span<const PXRecordField<AlumniTouchInfo>> AlumniTouchInfo::fields() {
    static constexpr PXRecordField<AlumniTouchInfo> table[] = {
        {"name", &AlumniTouchInfo::m_name},
        {"code", &AlumniTouchInfo::m_code},
        {"otherName", &AlumniTouchInfo::m_otherName},
    };
    return table;
}
