/*
 * Reads and writes the common user fields through one key table, so a value filled from a key goes
 * back out under that same key.
 */
#include "app/model/UserRecord.h"

UserRecord::UserRecord(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Not virtual and bound to this level's table: members added by derived classes are not in the
// result.
nlohmann::json UserRecord::toDict() const {
    return PXRecordRule::toDict(*this, fields());
}

std::span<const PXRecordField<UserRecord>> UserRecord::fields() {
    static constexpr PXRecordField<UserRecord> table[] = {
        {"userId", &UserRecord::m_userId},     {"account", &UserRecord::m_account},
        {"name", &UserRecord::m_name},         {"head", &UserRecord::m_head},
        {"sex", &UserRecord::m_sex},           {"inYear", &UserRecord::m_inYear},
        {"roleType", &UserRecord::m_roleType}, {"registerType", &UserRecord::m_registerType},
    };
    return table;
}
