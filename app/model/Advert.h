/*
 * Carries one advert as text, from the JSON constructor or the setters to whoever reads it.
 * Nothing here interprets the values: times, status and event type stay strings, and the image and
 * redirect fields are not loaded or opened.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One advert of the home carousel.
class Advert final {
public:
    // An advert made this way has empty fields, not missing ones; the getters cannot tell the two
    // apart.
    Advert() = default;
    // Explicit, so passing JSON where an advert is expected does not compile.
    explicit Advert(const nlohmann::json& dict);

    const std::string& adId() const { return m_adId; }
    void setAdId(std::string value) { m_adId = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& eventType() const { return m_eventType; }
    void setEventType(std::string value) { m_eventType = std::move(value); }
    const std::string& adImage() const { return m_adImage; }
    void setAdImage(std::string value) { m_adImage = std::move(value); }
    const std::string& redirectorUrl() const { return m_redirectorUrl; }
    void setRedirectorUrl(std::string value) { m_redirectorUrl = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    // Start and end are independent texts; their order is not checked, and a caller comparing them
    // has to know their format.
    const std::string& startTime() const { return m_startTime; }
    void setStartTime(std::string value) { m_startTime = std::move(value); }
    const std::string& endTime() const { return m_endTime; }
    void setEndTime(std::string value) { m_endTime = std::move(value); }
    const std::string& updateTime() const { return m_updateTime; }
    void setUpdateTime(std::string value) { m_updateTime = std::move(value); }

private:
    // Private because only the constructor needs the mapping from keys to members.
    static std::span<const PXRecordField<Advert>> fields();

    std::string m_adId;
    std::string m_name;
    std::string m_eventType;
    std::string m_adImage;
    std::string m_redirectorUrl;
    std::string m_status;
    std::string m_userId;
    std::string m_startTime;
    std::string m_endTime;
    std::string m_updateTime;
};
