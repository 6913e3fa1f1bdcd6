/*
 * Reads a department and its people from JSON. The department's own text goes through the field
 * table, then each element of "memberList" becomes a GroupMember.
 */
#include "app/model/GroupMemberList.h"

GroupMemberList::GroupMemberList(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
    const auto* members = PXRecordRule::value(dict, "memberList");
    // The array check matters because looping over a JSON object would visit its values and make a
    // member from each one.
    if (!members || !members->is_array())
        return;
    // Keeps the order of the reply, and duplicates stay; an empty array adds nobody.
    for (const auto& member : *members)
        m_memberList.push_back(std::make_shared<GroupMember>(member));
}

std::span<const PXRecordField<GroupMemberList>> GroupMemberList::fields() {
    static constexpr PXRecordField<GroupMemberList> table[] = {
        {"depId", &GroupMemberList::m_depId},
        {"depType", &GroupMemberList::m_depType},
        {"depName", &GroupMemberList::m_depName},
    };
    return table;
}
