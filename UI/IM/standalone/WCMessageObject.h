/*
 * Holds the content, date, sender, receiver, type and id of one message as plain values, with no
 * checks on what is set.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// A chat message record of an earlier design; nothing makes one.
class WCMessageObject final {
public:
    // The text getters return references into the object, valid while it lives; setting the same
    // field again changes what they show.
    const std::string& messageContent() const { return m_messageContent; }
    void setMessageContent(std::string value) { m_messageContent = std::move(value); }
    double messageDate() const { return m_messageDate; }
    void setMessageDate(double value) { m_messageDate = value; }
    const std::string& messageFrom() const { return m_messageFrom; }
    void setMessageFrom(std::string value) { m_messageFrom = std::move(value); }
    const std::string& messageTo() const { return m_messageTo; }
    void setMessageTo(std::string value) { m_messageTo = std::move(value); }
    std::int64_t messageType() const { return m_messageType; }
    void setMessageType(std::int64_t value) { m_messageType = value; }
    std::int64_t messageId() const { return m_messageId; }
    void setMessageId(std::int64_t value) { m_messageId = value; }

private:
    std::string m_messageContent;
    // The numbers start at 0, so 0 can't be told from a value never set.
    double m_messageDate = 0;
    std::string m_messageFrom;
    std::string m_messageTo;
    std::int64_t m_messageType = 0;
    std::int64_t m_messageId = 0;
};
