/*
 * Holds a chat group's descriptive strings and two collections of its members behind plain
 * accessors. Construction from JSON fills the strings alone, so whoever builds a group adds its
 * members afterwards through the non-const accessors.
 */
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "UI/IM/service/LinkUserInfo.h"

// A chat group of the chat service, with its members.
class GroupInfo final {
public:
    GroupInfo() = default;
    explicit GroupInfo(const nlohmann::json& dict);

    const std::string& createUserId() const { return m_createUserId; }
    void setCreateUserId(std::string value) { m_createUserId = std::move(value); }
    const std::string& groupId() const { return m_groupId; }
    void setGroupId(std::string value) { m_groupId = std::move(value); }
    const std::string& groupName() const { return m_groupName; }
    void setGroupName(std::string value) { m_groupName = std::move(value); }
    const std::string& groupType() const { return m_groupType; }
    void setGroupType(std::string value) { m_groupType = std::move(value); }
    const std::string& groupHead() const { return m_groupHead; }
    void setGroupHead(std::string value) { m_groupHead = std::move(value); }
    const std::string& depId() const { return m_depId; }
    void setDepId(std::string value) { m_depId = std::move(value); }

    // Handed out by reference so that callers append in place; an addition here is not mirrored in
    // memsDic.
    std::vector<std::shared_ptr<LinkUserInfo>>& mems() { return m_mems; }
    const std::vector<std::shared_ptr<LinkUserInfo>>& mems() const { return m_mems; }
    std::map<std::string, std::shared_ptr<LinkUserInfo>>& memsDic() { return m_memsDic; }
    const std::map<std::string, std::shared_ptr<LinkUserInfo>>& memsDic() const {
        return m_memsDic;
    }

private:
    // A further string read from JSON needs an entry in this table as well as a member.
    static std::span<const PXRecordField<GroupInfo>> fields();

    std::string m_createUserId;
    std::string m_groupId;
    std::string m_groupName;
    std::string m_groupType;
    std::string m_groupHead;
    std::string m_depId;
    // Ownership is shared: IMMessageManager::groupInfos files the same objects here and in the
    // app-wide contacts map.
    std::vector<std::shared_ptr<LinkUserInfo>> m_mems;
    std::map<std::string, std::shared_ptr<LinkUserInfo>> m_memsDic;
};
