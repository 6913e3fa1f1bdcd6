/*
 * Holds a contact's details as plain text and builds them from either of two JSON layouts. The
 * constructor and the static factory differ just in the key table they hand to the shared filling
 * code; the getters and setters then work on the result.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A contact as the chat service names it.
class LinkUserInfo final {
public:
    LinkUserInfo() = default;
    // Reads "user_id", "name", "head", "onLine".
    explicit LinkUserInfo(const nlohmann::json& dict);
    // Reads "briskUserId", "userName", "headPic", "onLine".
    static LinkUserInfo fromAdapterServer(const nlohmann::json& dict);

    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    const std::string& onLine() const { return m_onLine; }
    void setOnLine(std::string value) { m_onLine = std::move(value); }
    const std::string& userType() const { return m_userType; }
    void setUserType(std::string value) { m_userType = std::move(value); }

private:
    // Each span points into a table with static storage, so it stays valid after the call.
    static std::span<const PXRecordField<LinkUserInfo>> fields();
    static std::span<const PXRecordField<LinkUserInfo>> adapterServerFields();

    std::string m_userId;
    std::string m_name;
    std::string m_head;
    std::string m_onLine;
    // Set through setUserType; no JSON key fills it.
    std::string m_userType;
};
