#pragma once

#include "app/model/GroupMember.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A department with its people, for choosing the members of a discussion group.
class GroupMemberList final {
public:
    GroupMemberList() = default;
    // "memberList" becomes the people only when it is a non-empty list.
    explicit GroupMemberList(const nlohmann::json& dict);

    const std::string& depId() const { return m_depId; }
    const std::string& depType() const { return m_depType; }
    const std::string& depName() const { return m_depName; }
    const std::vector<std::shared_ptr<GroupMember>>& memberList() const { return m_memberList; }

private:
    static std::span<const PXRecordField<GroupMemberList>> fields();

    std::string m_depId;
    std::string m_depType;
    std::string m_depName;
    std::vector<std::shared_ptr<GroupMember>> m_memberList;
};
