/*
 * Fills a profile in two passes over the same JSON: the base class first, then the three fields
 * added here.
 */
#include "app/model/AlumuiUserInfo.h"

AlumuiUserInfo::AlumuiUserInfo(const nlohmann::json& dict) : UserProfile(dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Lists only this class's own members.
std::span<const PXRecordField<AlumuiUserInfo>> AlumuiUserInfo::fields() {
    static constexpr PXRecordField<AlumuiUserInfo> table[] = {
        {"attachmentId", &AlumuiUserInfo::m_attachmentId},
        {"sourceClassId", &AlumuiUserInfo::m_sourceClassId},
        {"targetClassId", &AlumuiUserInfo::m_targetClassId},
    };
    return table;
}
