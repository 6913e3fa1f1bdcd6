/*
 * Declares a flat faculty record of five strings, built from JSON or through setters.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A faculty of the university.
class Faculty final {
public:
    Faculty() = default;
    // Reads the fields by the keys listed in fields().
    explicit Faculty(const nlohmann::json& dict);

    // Grade carries a field of the same name, by which a class can be matched to its faculty.
    const std::string& facultyId() const { return m_facultyId; }
    void setFacultyId(std::string value) { m_facultyId = std::move(value); }
    const std::string& code() const { return m_code; }
    void setCode(std::string value) { m_code = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    // Both times are kept as the text received; nothing here parses or orders them.
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    const std::string& updateTime() const { return m_updateTime; }
    void setUpdateTime(std::string value) { m_updateTime = std::move(value); }

private:
    // Shared by all instances, since the key table does not depend on an object's values.
    static std::span<const PXRecordField<Faculty>> fields();

    std::string m_facultyId;
    std::string m_code;
    std::string m_name;
    std::string m_createTime;
    std::string m_updateTime;
};
