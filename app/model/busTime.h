/*
 * Holds the data of one bus trip as strings and leaves their meaning to the callers. A trip is
 * either default-constructed and set field by field, or built from JSON through the key table; in
 * both cases the values are stored as given, with no check that they agree with each other.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One trip of the school bus.
class busTime final {
public:
    // Leaves every field an empty string.
    busTime() = default;
    // Explicit, so that JSON is not converted to a trip silently.
    explicit busTime(const nlohmann::json& dict);

    const std::string& busId() const { return m_busId; }
    void setBusId(std::string value) { m_busId = std::move(value); }
    // This, destination and startAddress are independent fields under separate keys; setting one
    // leaves the others as they were.
    const std::string& departureAddress() const { return m_departureAddress; }
    void setDepartureAddress(std::string value) { m_departureAddress = std::move(value); }
    const std::string& destination() const { return m_destination; }
    void setDestination(std::string value) { m_destination = std::move(value); }
    // A string, so comparing two of these orders them by characters, not by time: "10:00" sorts
    // before "9:00".
    const std::string& startTime() const { return m_startTime; }
    void setStartTime(std::string value) { m_startTime = std::move(value); }
    const std::string& startAddress() const { return m_startAddress; }
    void setStartAddress(std::string value) { m_startAddress = std::move(value); }
    const std::string& car() const { return m_car; }
    void setCar(std::string value) { m_car = std::move(value); }
    // Also text despite being a count; parse it before any arithmetic, and expect it to be empty
    // when nothing was set.
    const std::string& carCount() const { return m_carCount; }
    void setCarCount(std::string value) { m_carCount = std::move(value); }
    const std::string& campus() const { return m_campus; }
    void setCampus(std::string value) { m_campus = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    const std::string& promulgator() const { return m_promulgator; }
    void setPromulgator(std::string value) { m_promulgator = std::move(value); }
    const std::string& comments() const { return m_comments; }
    void setComments(std::string value) { m_comments = std::move(value); }
    const std::string& dockingSite() const { return m_dockingSite; }
    void setDockingSite(std::string value) { m_dockingSite = std::move(value); }
    const std::string& lineName() const { return m_lineName; }
    void setLineName(std::string value) { m_lineName = std::move(value); }

private:
    // Adding a field takes a member, its accessors and an entry in this table; without the entry
    // the constructor leaves it empty.
    static std::span<const PXRecordField<busTime>> fields();

    std::string m_busId;
    std::string m_departureAddress;
    std::string m_destination;
    std::string m_startTime;
    std::string m_startAddress;
    std::string m_car;
    std::string m_carCount;
    std::string m_campus;
    std::string m_status;
    std::string m_createTime;
    std::string m_promulgator;
    std::string m_comments;
    std::string m_dockingSite;
    std::string m_lineName;
};
