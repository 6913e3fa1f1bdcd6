/*
 * Keeps one programme event, with its times, place, text and navigation address, as strings.
 * Construction from JSON fills them through the key table; afterwards the fields are independent
 * and can be replaced one by one.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// An event of the anniversary programme.
class SchoolDay final {
public:
    // Makes an event with empty strings, for callers that fill it through the setters.
    SchoolDay() = default;
    // Reads dict only during construction; the record keeps no reference to it.
    explicit SchoolDay(const nlohmann::json& dict);

    const std::string& scheduleId() const { return m_scheduleId; }
    void setScheduleId(std::string value) { m_scheduleId = std::move(value); }
    const std::string& createrId() const { return m_createrId; }
    void setCreaterId(std::string value) { m_createrId = std::move(value); }
    const std::string& scheduleTitle() const { return m_scheduleTitle; }
    void setScheduleTitle(std::string value) { m_scheduleTitle = std::move(value); }
    // Begin and end are kept as received, with no parsing and no check that the end follows the
    // beginning. Code that needs a duration has to parse both and handle empty text.
    const std::string& beginTime() const { return m_beginTime; }
    void setBeginTime(std::string value) { m_beginTime = std::move(value); }
    const std::string& endTime() const { return m_endTime; }
    void setEndTime(std::string value) { m_endTime = std::move(value); }
    const std::string& invitePerson() const { return m_invitePerson; }
    void setInvitePerson(std::string value) { m_invitePerson = std::move(value); }
    const std::string& scheduleAddress() const { return m_scheduleAddress; }
    void setScheduleAddress(std::string value) { m_scheduleAddress = std::move(value); }
    const std::string& scheduleContent() const { return m_scheduleContent; }
    void setScheduleContent(std::string value) { m_scheduleContent = std::move(value); }
    // A separate value from beginTime, with its own key, so moving the event does not alter it.
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    const std::string& page() const { return m_page; }
    void setPage(std::string value) { m_page = std::move(value); }
    // Held as plain text; nothing in this class checks its form or opens it.
    const std::string& navigationUrl() const { return m_navigationUrl; }
    void setNavigationUrl(std::string value) { m_navigationUrl = std::move(value); }
    const std::string& type() const { return m_type; }
    void setType(std::string value) { m_type = std::move(value); }

private:
    // Gives the constructor the pairs of key and member; it is private because the members it
    // points to are.
    static std::span<const PXRecordField<SchoolDay>> fields();

    std::string m_scheduleId;
    std::string m_createrId;
    std::string m_scheduleTitle;
    std::string m_beginTime;
    std::string m_endTime;
    std::string m_invitePerson;
    std::string m_scheduleAddress;
    std::string m_scheduleContent;
    std::string m_createTime;
    std::string m_page;
    std::string m_navigationUrl;
    std::string m_type;
};
