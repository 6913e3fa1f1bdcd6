/*
 * Carries one conversation's summary between the store and the code that lists it, all as text. A
 * record comes either from JSON through the private key table or from the default constructor and
 * the setters. Nothing here checks or converts a value, so callers that need a number or a time
 * must parse the text themselves.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One conversation of the recent-chat list, as the store keeps it.
class RecentChat final {
public:
    // Leaves every member empty, neverReadNum included: the "0" fallback belongs to the JSON
    // constructor.
    RecentChat() = default;
    // Reads every field but revType; a missing or unusable neverReadNum becomes "0".
    explicit RecentChat(const nlohmann::json& dict);

    const std::string& loginUserId() const { return m_loginUserId; }
    void setLoginUserId(std::string value) { m_loginUserId = std::move(value); }
    const std::string& otherId() const { return m_otherId; }
    void setOtherId(std::string value) { m_otherId = std::move(value); }
    const std::string& otherName() const { return m_otherName; }
    void setOtherName(std::string value) { m_otherName = std::move(value); }
    const std::string& content() const { return m_content; }
    void setContent(std::string value) { m_content = std::move(value); }
    const std::string& contentTime() const { return m_contentTime; }
    void setContentTime(std::string value) { m_contentTime = std::move(value); }
    const std::string& neverReadNum() const { return m_neverReadNum; }
    void setNeverReadNum(std::string value) { m_neverReadNum = std::move(value); }
    const std::string& otherHeader() const { return m_otherHeader; }
    void setOtherHeader(std::string value) { m_otherHeader = std::move(value); }
    const std::string& revType() const { return m_revType; }
    void setRevType(std::string value) { m_revType = std::move(value); }
    const std::string& msgType() const { return m_msgType; }
    void setMsgType(std::string value) { m_msgType = std::move(value); }

private:
    // Private because the table holds pointers to private members.
    static std::span<const PXRecordField<RecentChat>> fields();

    std::string m_loginUserId;
    std::string m_otherId;
    std::string m_otherName;
    std::string m_content;
    // Text, unlike the optional number of seconds that IMMessageObj holds.
    std::string m_contentTime;
    std::string m_neverReadNum;
    std::string m_otherHeader;
    // Missing from the key table, so it stays empty until setRevType.
    std::string m_revType;
    std::string m_msgType;
};
