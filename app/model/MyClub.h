/*
 * Holds a club's data as plain strings, either loaded from a JSON object at construction or set
 * one by one. Getters return references into the object, so such a reference must not outlive it
 * and shows later changes made by the setter. The text is not parsed here: counts and dates stay
 * in string form.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A club the user follows.
class MyClub final {
public:
    // Leaves the strings empty, ready for the setters.
    MyClub() = default;
    // Explicit, so a JSON value does not turn silently into a MyClub, for example as a function
    // argument.
    explicit MyClub(const nlohmann::json& dict);

    const std::string& fid() const { return m_fid; }
    // The setters take their string by value and move it in: a temporary is moved, while a named
    // string is copied once unless the caller moves it.
    void setFid(std::string value) { m_fid = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    const std::string& moderator() const { return m_moderator; }
    void setModerator(std::string value) { m_moderator = std::move(value); }
    const std::string& nickName() const { return m_nickName; }
    void setNickName(std::string value) { m_nickName = std::move(value); }
    const std::string& forumName() const { return m_forumName; }
    void setForumName(std::string value) { m_forumName = std::move(value); }
    const std::string& forumIcon() const { return m_forumIcon; }
    void setForumIcon(std::string value) { m_forumIcon = std::move(value); }
    const std::string& createDate() const { return m_createDate; }
    void setCreateDate(std::string value) { m_createDate = std::move(value); }
    // Text, not a number: compared as strings, "9" sorts after "10", so convert before ordering or
    // adding.
    const std::string& forumThreads() const { return m_forumThreads; }
    void setForumThreads(std::string value) { m_forumThreads = std::move(value); }
    const std::string& forumPosts() const { return m_forumPosts; }
    void setForumPosts(std::string value) { m_forumPosts = std::move(value); }
    const std::string& forumDesc() const { return m_forumDesc; }
    void setForumDesc(std::string value) { m_forumDesc = std::move(value); }
    const std::string& forumAttentions() const { return m_forumAttentions; }
    void setForumAttentions(std::string value) { m_forumAttentions = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& userName() const { return m_userName; }
    void setUserName(std::string value) { m_userName = std::move(value); }

private:
    // Static, because the table describes the class and not one object; as a member it may name
    // the private fields.
    static std::span<const PXRecordField<MyClub>> fields();

    std::string m_fid;
    std::string m_status;
    std::string m_moderator;
    std::string m_nickName;
    std::string m_forumName;
    std::string m_forumIcon;
    std::string m_createDate;
    std::string m_forumThreads;
    std::string m_forumPosts;
    std::string m_forumDesc;
    std::string m_forumAttentions;
    std::string m_userId;
    std::string m_userName;
};
