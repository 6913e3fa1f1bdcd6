/*
 * Declares a meeting as a flat record of strings that can be read from JSON and turned back into
 * it. Between the two, the setters change single fields, and toDictionary() reads the values as
 * they are at the time of the call.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A meeting.
class Meeting final {
public:
    Meeting() = default;
    explicit Meeting(const nlohmann::json& dict);
    // Does not change the meeting, so it can be called on a const object and repeated after each
    // edit.
    nlohmann::json toDictionary() const;

    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    const std::string& updateTime() const { return m_updateTime; }
    void setUpdateTime(std::string value) { m_updateTime = std::move(value); }
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    // The end, the start and the date are separate strings. No setter compares or combines them,
    // so the caller must keep them consistent.
    const std::string& endTime() const { return m_endTime; }
    void setEndTime(std::string value) { m_endTime = std::move(value); }
    const std::string& startTime() const { return m_startTime; }
    void setStartTime(std::string value) { m_startTime = std::move(value); }
    const std::string& holdDate() const { return m_holdDate; }
    void setHoldDate(std::string value) { m_holdDate = std::move(value); }
    const std::string& address() const { return m_address; }
    void setAddress(std::string value) { m_address = std::move(value); }
    // One string, even if it names several people; the class does not split it.
    const std::string& attendance() const { return m_attendance; }
    void setAttendance(std::string value) { m_attendance = std::move(value); }
    const std::string& organizers() const { return m_organizers; }
    void setOrganizers(std::string value) { m_organizers = std::move(value); }
    const std::string& meetingContent() const { return m_meetingContent; }
    void setMeetingContent(std::string value) { m_meetingContent = std::move(value); }
    // The user id and the meeting id are plain strings with similar uses in code, so a mix-up
    // would compile.
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& meetingId() const { return m_meetingId; }
    void setMeetingId(std::string value) { m_meetingId = std::move(value); }

private:
    // Serves the constructor and toDictionary() alike. A new member with a row here takes part in
    // both; without one it is neither read nor written.
    static std::span<const PXRecordField<Meeting>> fields();

    std::string m_status;
    std::string m_updateTime;
    std::string m_createTime;
    std::string m_endTime;
    std::string m_startTime;
    std::string m_holdDate;
    std::string m_address;
    std::string m_attendance;
    std::string m_organizers;
    std::string m_meetingContent;
    std::string m_userId;
    std::string m_meetingId;
};
