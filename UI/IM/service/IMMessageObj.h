#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// One chat message, filled field by field by the chat client, the chat screen or the store.
class IMMessageObj final {
public:
    using Time = double; // seconds since 1970

    // Display class bits of msgStyle
    static constexpr int kReceived = 1;
    static constexpr int kPicture = 2;
    static constexpr int kVoice = 4;

    // Sets msgStyle from fromId and msgType: kReceived when fromId is not the signed-in user's,
    // plus kPicture or kVoice; leaves it for a message type other than "1", "2" and "3".
    void setStyle(const std::string& loginUserId);

    std::int64_t messageId() const { return m_messageId; }
    void setMessageId(std::int64_t value) { m_messageId = value; }
    const std::string& longinUserId() const { return m_longinUserId; }
    void setLonginUserId(std::string value) { m_longinUserId = std::move(value); }
    const std::string& otherId() const { return m_otherId; }
    void setOtherId(std::string value) { m_otherId = std::move(value); }
    const std::string& fromId() const { return m_fromId; }
    void setFromId(std::string value) { m_fromId = std::move(value); }
    const std::string& fromName() const { return m_fromName; }
    void setFromName(std::string value) { m_fromName = std::move(value); }
    const std::string& toId() const { return m_toId; }
    void setToId(std::string value) { m_toId = std::move(value); }
    const std::string& toName() const { return m_toName; }
    void setToName(std::string value) { m_toName = std::move(value); }
    const std::string& content() const { return m_content; }
    void setContent(std::string value) { m_content = std::move(value); }
    const std::string& contentToDB() const { return m_contentToDB; }
    void setContentToDB(std::string value) { m_contentToDB = std::move(value); }
    // Nothing when the time could not be read.
    const std::optional<Time>& contentTime() const { return m_contentTime; }
    void setContentTime(std::optional<Time> value) { m_contentTime = value; }
    const std::string& revType() const { return m_revType; }
    void setRevType(std::string value) { m_revType = std::move(value); }
    const std::string& msgType() const { return m_msgType; }
    void setMsgType(std::string value) { m_msgType = std::move(value); }
    const std::string& duration() const { return m_duration; }
    void setDuration(std::string value) { m_duration = std::move(value); }
    const std::string& otherHeader() const { return m_otherHeader; }
    void setOtherHeader(std::string value) { m_otherHeader = std::move(value); }
    const std::string& groupHeader() const { return m_groupHeader; }
    void setGroupHeader(std::string value) { m_groupHeader = std::move(value); }
    const std::string& isRead() const { return m_isRead; }
    void setIsRead(std::string value) { m_isRead = std::move(value); }
    const std::string& suid() const { return m_suid; }
    void setSuid(std::string value) { m_suid = std::move(value); }
    int msgStyle() const { return m_msgStyle; }
    void setMsgStyle(int value) { m_msgStyle = value; }
    // True for a message of the user's that the chat service did not take (so far).
    bool unsent() const { return m_unsent; }
    void setUnsent(bool value) { m_unsent = value; }
    // True while a message of the user's went out and waits for the service to take it.
    bool awaitingAck() const { return m_awaitingAck; }
    void setAwaitingAck(bool value) { m_awaitingAck = value; }
    // A picture of the user's that the media server does not have (its upload runs or failed):
    // the file of the picture picked, on this device. Empty otherwise.
    const std::string& pickedFile() const { return m_pickedFile; }
    void setPickedFile(std::string value) { m_pickedFile = std::move(value); }

private:
    std::int64_t m_messageId = 0;
    std::string m_longinUserId;
    std::string m_otherId;
    std::string m_fromId;
    std::string m_fromName;
    std::string m_toId;
    std::string m_toName;
    std::string m_content;
    std::string m_contentToDB;
    std::optional<Time> m_contentTime;
    std::string m_revType;
    std::string m_msgType;
    std::string m_duration;
    std::string m_otherHeader;
    std::string m_groupHeader;
    std::string m_isRead;
    std::string m_suid;
    std::string m_pickedFile;
    int m_msgStyle = 0;
    bool m_unsent = false;
    bool m_awaitingAck = false;
};
