/*
 * Carries one duty entry from the JSON it is built from to the code that reads it. The JSON
 * constructor applies the field table declared below, and the setters can then replace single
 * values. The members are independent: changing one leaves the others as they were.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One entry of the duty rota.
class OnDuty final {
public:
    // Gives empty strings, so empty text does not tell an unset value from one that was set to
    // empty.
    OnDuty() = default;
    explicit OnDuty(const nlohmann::json& dict);

    const std::string& watchId() const { return m_watchId; }
    void setWatchId(std::string value) { m_watchId = std::move(value); }
    // The id and typeName are stored separately; setting one does not look up or update the other.
    const std::string& typeId() const { return m_typeId; }
    void setTypeId(std::string value) { m_typeId = std::move(value); }
    const std::string& department() const { return m_department; }
    void setDepartment(std::string value) { m_department = std::move(value); }
    const std::string& watchPerson() const { return m_watchPerson; }
    void setWatchPerson(std::string value) { m_watchPerson = std::move(value); }
    const std::string& watchLeader() const { return m_watchLeader; }
    void setWatchLeader(std::string value) { m_watchLeader = std::move(value); }
    const std::string& watchDate() const { return m_watchDate; }
    void setWatchDate(std::string value) { m_watchDate = std::move(value); }
    const std::string& typeName() const { return m_typeName; }
    void setTypeName(std::string value) { m_typeName = std::move(value); }
    const std::string& watchPhone() const { return m_watchPhone; }
    void setWatchPhone(std::string value) { m_watchPhone = std::move(value); }
    const std::string& watchAddress() const { return m_watchAddress; }
    void setWatchAddress(std::string value) { m_watchAddress = std::move(value); }
    // beginTime and endTime are not compared or parsed here, so a caller that needs a duration has
    // to convert both first.
    const std::string& beginTime() const { return m_beginTime; }
    void setBeginTime(std::string value) { m_beginTime = std::move(value); }
    const std::string& endTime() const { return m_endTime; }
    void setEndTime(std::string value) { m_endTime = std::move(value); }

private:
    // Private, so the member pointers in the table are handed out by this class's own code alone.
    static std::span<const PXRecordField<OnDuty>> fields();

    std::string m_watchId;
    std::string m_typeId;
    std::string m_department;
    std::string m_watchPerson;
    std::string m_watchLeader;
    std::string m_watchDate;
    std::string m_typeName;
    std::string m_watchPhone;
    std::string m_watchAddress;
    std::string m_beginTime;
    std::string m_endTime;
};
