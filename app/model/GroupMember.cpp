/*
 * Fills a group member from a JSON object through the key table, one object for each person.
 */
#include "app/model/GroupMember.h"

GroupMember::GroupMember(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<GroupMember>> GroupMember::fields() {
    // The keys are matched to members by row, so the order of the declarations in the class does
    // not matter.
    static constexpr PXRecordField<GroupMember> table[] = {
        {"depId", &GroupMember::m_depId},
        {"userId", &GroupMember::m_userId},
        {"briskUserName", &GroupMember::m_briskUserName},
        {"head", &GroupMember::m_head},
        {"roleId", &GroupMember::m_roleId},
        {"activeStatus", &GroupMember::m_activeStatus},
    };
    return table;
}
