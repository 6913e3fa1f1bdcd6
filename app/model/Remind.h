/*
 * Carries one user's reminder settings as text, with a key table that the JSON constructor uses to
 * fill them.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The user's message-reminder settings.
class Remind final {
public:
    Remind() = default;
    explicit Remind(const nlohmann::json& dict);

    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    // The three switches are stored separately: changing notification leaves voice and vibration
    // as they were, so any dependence between them is up to the caller.
    const std::string& notification() const { return m_notification; }
    void setNotification(std::string value) { m_notification = std::move(value); }
    const std::string& voice() const { return m_voice; }
    void setVoice(std::string value) { m_voice = std::move(value); }
    const std::string& vibration() const { return m_vibration; }
    void setVibration(std::string value) { m_vibration = std::move(value); }
    const std::string& updateTime() const { return m_updateTime; }
    void setUpdateTime(std::string value) { m_updateTime = std::move(value); }

private:
    // Static, so the constructor can pass the table without reading any state of the record.
    static std::span<const PXRecordField<Remind>> fields();

    std::string m_userId;
    std::string m_notification;
    std::string m_voice;
    std::string m_vibration;
    std::string m_updateTime;
};
