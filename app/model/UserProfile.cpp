/*
 * Adds the profile's own keys to what the base class reads: UserRecord's constructor fills its
 * members from the same dictionary first, then this one fills the rest.
 */
#include "app/model/UserProfile.h"

UserProfile::UserProfile(const nlohmann::json& dict) : UserRecord(dict) {
    // fields() is static and hides the base's function of the same name, so this pass covers the
    // profile table alone.
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<UserProfile>> UserProfile::fields() {
    static constexpr PXRecordField<UserProfile> table[] = {
        {"userDetailId", &UserProfile::m_userDetailId},
        {"districtId", &UserProfile::m_districtId},
        {"facultyId", &UserProfile::m_facultyId},
        {"facultyName", &UserProfile::m_facultyName},
        {"className", &UserProfile::m_className},
        {"areaName", &UserProfile::m_areaName},
        {"signature", &UserProfile::m_signature},
        {"workUnit", &UserProfile::m_workUnit},
        {"jobs", &UserProfile::m_jobs},
        {"mobile", &UserProfile::m_mobile},
        {"mailbox", &UserProfile::m_mailbox},
        {"remark", &UserProfile::m_remark},
    };
    return table;
}
