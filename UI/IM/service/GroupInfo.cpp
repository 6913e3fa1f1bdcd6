/*
 * Fills a group's strings from a JSON object through one table that pairs each key with its
 * member; the member collections are not in it.
 */
#include "UI/IM/service/GroupInfo.h"

GroupInfo::GroupInfo(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<GroupInfo>> GroupInfo::fields() {
    static constexpr PXRecordField<GroupInfo> table[] = {
        {"create_user_id", &GroupInfo::m_createUserId}, {"group_id", &GroupInfo::m_groupId},
        {"group_name", &GroupInfo::m_groupName},        {"group_type", &GroupInfo::m_groupType},
        {"groupHead", &GroupInfo::m_groupHead},         {"dep_id", &GroupInfo::m_depId},
    };
    return table;
}
