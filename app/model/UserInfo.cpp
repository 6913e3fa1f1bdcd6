/*
 * Fills a user record from a JSON dictionary in a single pass: the constructor hands
 * PXRecordRule::fill one table that pairs each JSON key with the string member it belongs to.
 */
#include "app/model/UserInfo.h"

UserInfo::UserInfo(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<UserInfo>> UserInfo::fields() {
    // The table must have static storage, because the returned span only points at it; an ordinary
    // local array would be gone before fill could read it. A key has to match the dictionary's
    // spelling exactly, case included.
    static constexpr PXRecordField<UserInfo> table[] = {
        {"userId", &UserInfo::m_userId},
        {"account", &UserInfo::m_account},
        {"name", &UserInfo::m_name},
        {"head", &UserInfo::m_head},
        {"sex", &UserInfo::m_sex},
        {"inYear", &UserInfo::m_inYear},
        {"roleType", &UserInfo::m_roleType},
        {"registerType", &UserInfo::m_registerType},
        {"userDetailId", &UserInfo::m_userDetailId},
        {"districtId", &UserInfo::m_districtId},
        {"facultyId", &UserInfo::m_facultyId},
        {"facultyName", &UserInfo::m_facultyName},
        {"className", &UserInfo::m_className},
        {"areaName", &UserInfo::m_areaName},
        {"signature", &UserInfo::m_signature},
        {"workUnit", &UserInfo::m_workUnit},
        {"jobs", &UserInfo::m_jobs},
        {"mobile", &UserInfo::m_mobile},
        {"mailbox", &UserInfo::m_mailbox},
        {"remark", &UserInfo::m_remark},
    };
    return table;
}
