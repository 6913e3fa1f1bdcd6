/*
 * Declares a flat record of strings for one person in a group. GroupMemberList builds these from
 * its "memberList" and holds them through shared pointers.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A member of a chat group.
class GroupMember final {
public:
    GroupMember() = default;
    // Called by GroupMemberList once for each element of its list.
    explicit GroupMember(const nlohmann::json& dict);

    const std::string& depId() const { return m_depId; }
    void setDepId(std::string value) { m_depId = std::move(value); }
    // Separate from briskUserName(); the class does not derive one from the other, so set both
    // when filling a member by hand.
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    // The member's user name on the chat service.
    const std::string& briskUserName() const { return m_briskUserName; }
    void setBriskUserName(std::string value) { m_briskUserName = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    const std::string& roleId() const { return m_roleId; }
    void setRoleId(std::string value) { m_roleId = std::move(value); }
    // Kept as the text received, so compare it with strings rather than with true or false.
    const std::string& activeStatus() const { return m_activeStatus; }
    void setActiveStatus(std::string value) { m_activeStatus = std::move(value); }

private:
    // Used while the constructor runs; later setter calls do not go through it.
    static std::span<const PXRecordField<GroupMember>> fields();

    std::string m_depId;
    std::string m_userId;
    std::string m_briskUserName;
    std::string m_head;
    std::string m_roleId;
    std::string m_activeStatus;
};
