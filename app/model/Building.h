/*
 * Holds a building that can be shown as a list row. The constructor fills two strings by table and
 * the numeric id by a call of its own; the row height is not set there but in countHeight().
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "PXLibrary/PXTableBean.h"

// A teaching building: a list row 60 points high.
class Building final : public PXTableBean {
public:
    Building() = default;
    explicit Building(const nlohmann::json& dict);

    // Sets the same height whatever the name's length.
    void countHeight() override;

    // The building id; 0 when the reply gave no number.
    long long buildingId() const { return m_buildingId; }
    void setBuildingId(long long buildingId) { m_buildingId = buildingId; }

    const std::string& buildingName() const { return m_buildingName; }
    void setBuildingName(std::string value) { m_buildingName = std::move(value); }
    const std::string& schoolId() const { return m_schoolId; }
    void setSchoolId(std::string value) { m_schoolId = std::move(value); }

private:
    static std::span<const PXRecordField<Building>> fields();

    std::string m_buildingName;
    std::string m_schoolId;
    // The initializer matters for the default constructor, which would otherwise leave the number
    // indeterminate.
    long long m_buildingId = 0;
};
