/*
 * Holds a yellow-book campus as strings. The JSON constructor fills them through the table of
 * fields(), and the setters can replace them later. It is unrelated to Campus, which differs by
 * one letter in its name and describes a club.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A campus of the yellow book.
class Campas final {
public:
    // Gives an empty record to be completed through the setters.
    Campas() = default;
    explicit Campas(const nlohmann::json& dict);

    const std::string& departmentId() const { return m_departmentId; }
    void setDepartmentId(std::string value) { m_departmentId = std::move(value); }
    const std::string& schoolId() const { return m_schoolId; }
    void setSchoolId(std::string value) { m_schoolId = std::move(value); }
    const std::string& depDetailsId() const { return m_depDetailsId; }
    void setDepDetailsId(std::string value) { m_depDetailsId = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    // Plain text and not a pointer: the record holds no link to a parent object.
    const std::string& parentId() const { return m_parentId; }
    void setParentId(std::string value) { m_parentId = std::move(value); }
    const std::string& depDesc() const { return m_depDesc; }
    void setDepDesc(std::string value) { m_depDesc = std::move(value); }
    const std::string& depTypeId() const { return m_depTypeId; }
    void setDepTypeId(std::string value) { m_depTypeId = std::move(value); }
    const std::string& objId() const { return m_objId; }
    void setObjId(std::string value) { m_objId = std::move(value); }

private:
    // The member pointers are formed inside the class, which is how filling code elsewhere can
    // reach private strings.
    static std::span<const PXRecordField<Campas>> fields();

    std::string m_departmentId;
    std::string m_schoolId;
    std::string m_depDetailsId;
    std::string m_name;
    std::string m_parentId;
    std::string m_depDesc;
    std::string m_depTypeId;
    std::string m_objId;
};
