/*
 * Holds the texts and the friend flag of one user as plain values, stored as given.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// A chat user record of an earlier design; nothing makes one.
class WCUserObject final {
public:
    const std::string& userDescription() const { return m_userDescription; }
    // The text setters take their value by copy and move it in, so a caller can pass a temporary
    // without a second copy.
    void setUserDescription(std::string value) { m_userDescription = std::move(value); }
    const std::string& userHead() const { return m_userHead; }
    void setUserHead(std::string value) { m_userHead = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& userNickname() const { return m_userNickname; }
    void setUserNickname(std::string value) { m_userNickname = std::move(value); }
    std::int64_t friendFlag() const { return m_friendFlag; }
    void setFriendFlag(std::int64_t value) { m_friendFlag = value; }

private:
    std::string m_userDescription;
    std::string m_userHead;
    std::string m_userId;
    std::string m_userNickname;
    // Starts at 0; the setter takes any 64-bit number, not just 0 and 1.
    std::int64_t m_friendFlag = 0;
};
