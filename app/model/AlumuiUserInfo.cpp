#include "app/model/AlumuiUserInfo.h"

AlumuiUserInfo::AlumuiUserInfo(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<AlumuiUserInfo>> AlumuiUserInfo::fields() {
    static constexpr PXRecordField<AlumuiUserInfo> table[] = {
        {"userId", &AlumuiUserInfo::m_userId},
        {"account", &AlumuiUserInfo::m_account},
        {"name", &AlumuiUserInfo::m_name},
        {"head", &AlumuiUserInfo::m_head},
        {"sex", &AlumuiUserInfo::m_sex},
        {"inYear", &AlumuiUserInfo::m_inYear},
        {"roleType", &AlumuiUserInfo::m_roleType},
        {"registerType", &AlumuiUserInfo::m_registerType},
        {"attachmentId", &AlumuiUserInfo::m_attachmentId},
        {"userDetailId", &AlumuiUserInfo::m_userDetailId},
        {"districtId", &AlumuiUserInfo::m_districtId},
        {"facultyId", &AlumuiUserInfo::m_facultyId},
        {"sourceClassId", &AlumuiUserInfo::m_sourceClassId},
        {"targetClassId", &AlumuiUserInfo::m_targetClassId},
        {"className", &AlumuiUserInfo::m_className},
        {"mobile", &AlumuiUserInfo::m_mobile},
        {"mailbox", &AlumuiUserInfo::m_mailbox},
        {"signature", &AlumuiUserInfo::m_signature},
        {"workUnit", &AlumuiUserInfo::m_workUnit},
        {"jobs", &AlumuiUserInfo::m_jobs},
        {"remark", &AlumuiUserInfo::m_remark},
        {"facultyName", &AlumuiUserInfo::m_facultyName},
        {"areaName", &AlumuiUserInfo::m_areaName},
    };
    return table;
}
