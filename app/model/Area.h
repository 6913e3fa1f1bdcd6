/*
 * Stores one area as text; the levels are linked by id, not by pointers, so finding a parent takes
 * a search through the other areas.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A province or a city.
class Area final {
public:
    Area() = default;
    explicit Area(const nlohmann::json& dict);

    const std::string& areaId() const { return m_areaId; }
    void setAreaId(std::string value) { m_areaId = std::move(value); }
    const std::string& areaName() const { return m_areaName; }
    void setAreaName(std::string value) { m_areaName = std::move(value); }
    // To be matched against another area's areaId; no check is made here that such an area exists.
    const std::string& areaParentId() const { return m_areaParentId; }
    void setAreaParentId(std::string value) { m_areaParentId = std::move(value); }

private:
    static std::span<const PXRecordField<Area>> fields();

    std::string m_areaId;
    std::string m_areaName;
    std::string m_areaParentId;
};
