/*
 * Declares a flat record of strings that describes a building in the free-classroom search. It is
 * read from JSON or set field by field.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A teaching building of the free-classroom search.
class FreeRoom final {
public:
    FreeRoom() = default;
    // Takes one JSON object for one building; a list needs one FreeRoom for each element.
    explicit FreeRoom(const nlohmann::json& dict);

    const std::string& buildingId() const { return m_buildingId; }
    void setBuildingId(std::string value) { m_buildingId = std::move(value); }
    const std::string& buildingName() const { return m_buildingName; }
    void setBuildingName(std::string value) { m_buildingName = std::move(value); }
    const std::string& department() const { return m_department; }
    void setDepartment(std::string value) { m_department = std::move(value); }
    const std::string& code() const { return m_code; }
    void setCode(std::string value) { m_code = std::move(value); }
    // A single string, not a list; the class does not split or interpret it.
    const std::string& classRoom() const { return m_classRoom; }
    void setClassRoom(std::string value) { m_classRoom = std::move(value); }

private:
    // Reading by key goes through this table, so renaming a getter does not change the JSON key.
    static std::span<const PXRecordField<FreeRoom>> fields();

    std::string m_buildingId;
    std::string m_buildingName;
    std::string m_department;
    std::string m_code;
    std::string m_classRoom;
};
