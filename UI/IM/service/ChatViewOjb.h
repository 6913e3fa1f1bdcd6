/*
 * Holds four independent strings that start empty and are stored as given, without any check.
 */
#pragma once

#include <string>
#include <utility>

// The target of a chat screen: a person or a group.
class ChatViewOjb final {
public:
    // The getters return references into this object, so a caller that needs the old value after a
    // setter has run must copy it first.
    const std::string& nickName() const { return m_nickName; }
    void setNickName(std::string value) { m_nickName = std::move(value); }
    const std::string& otherId() const { return m_otherId; }
    void setOtherId(std::string value) { m_otherId = std::move(value); }
    const std::string& revType() const { return m_revType; }
    void setRevType(std::string value) { m_revType = std::move(value); }
    const std::string& header() const { return m_header; }
    void setHeader(std::string value) { m_header = std::move(value); }

private:
    std::string m_nickName;
    std::string m_otherId;
    std::string m_revType;
    std::string m_header;
};
