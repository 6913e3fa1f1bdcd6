/*
 * Holds a bulletin category as strings, filled once from JSON by the constructor or set one by
 * one.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A news or notice category.
class BulletinType final {
public:
    // Starts with all strings empty.
    BulletinType() = default;
    explicit BulletinType(const nlohmann::json& dict);

    // BulletinRecord has a bulletinTypeId as well; each object keeps its own copy of the text.
    const std::string& bulletinTypeId() const { return m_bulletinTypeId; }
    void setBulletinTypeId(std::string value) { m_bulletinTypeId = std::move(value); }
    const std::string& more() const { return m_more; }
    void setMore(std::string value) { m_more = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& pointId() const { return m_pointId; }
    void setPointId(std::string value) { m_pointId = std::move(value); }
    // Separate from bulletinTypeId, and setting either leaves the other alone.
    const std::string& type() const { return m_type; }
    void setType(std::string value) { m_type = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }

private:
    // Static, as the table describes the class and not one object.
    static std::span<const PXRecordField<BulletinType>> fields();

    std::string m_bulletinTypeId;
    std::string m_more;
    std::string m_name;
    std::string m_pointId;
    std::string m_type;
    std::string m_userId;
};
