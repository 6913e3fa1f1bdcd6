/*
 * Describes one event type as three strings that come from JSON or from the setters. A
 * default-made object holds empty text in all three.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// An event type of the anniversary programme.
class PatyType final {
public:
    PatyType() = default;
    // Explicit, so using JSON where a PatyType is expected takes a visible construction.
    explicit PatyType(const nlohmann::json& dict);

    const std::string& typeId() const { return m_typeId; }
    void setTypeId(std::string value) { m_typeId = std::move(value); }
    const std::string& typeName() const { return m_typeName; }
    void setTypeName(std::string value) { m_typeName = std::move(value); }
    const std::string& ym() const { return m_ym; }
    void setYm(std::string value) { m_ym = std::move(value); }

private:
    static std::span<const PXRecordField<PatyType>> fields();

    std::string m_typeId;
    std::string m_typeName;
    std::string m_ym;
};
