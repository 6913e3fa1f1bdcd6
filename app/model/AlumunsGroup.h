/*
 * Holds one class group as text, filled from JSON or by setters. Ids and names are stored side by
 * side with no link between them, so code that changes one has to change its partner too.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A class group found by faculty and entry year.
class AlumunsGroup final {
public:
    // Gives a group with empty strings, ready for the setters.
    AlumunsGroup() = default;
    // Explicit, so a JSON value is not silently taken for a group.
    explicit AlumunsGroup(const nlohmann::json& dict);

    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& classId() const { return m_classId; }
    void setClassId(std::string value) { m_classId = std::move(value); }
    const std::string& facultyId() const { return m_facultyId; }
    void setFacultyId(std::string value) { m_facultyId = std::move(value); }
    const std::string& fName() const { return m_fName; }
    void setFName(std::string value) { m_fName = std::move(value); }
    const std::string& className() const { return m_className; }
    void setClassName(std::string value) { m_className = std::move(value); }
    const std::string& chead() const { return m_chead; }
    void setChead(std::string value) { m_chead = std::move(value); }
    // The year is text, so calculating with it needs a conversion first.
    const std::string& cyear() const { return m_cyear; }
    void setCyear(std::string value) { m_cyear = std::move(value); }
    // Stored as received, not computed from a member list; it does not change when members do.
    const std::string& count() const { return m_count; }
    void setCount(std::string value) { m_count = std::move(value); }
    // Goes with classAdminId, which has its own setter.
    const std::string& classAdmin() const { return m_classAdmin; }
    void setClassAdmin(std::string value) { m_classAdmin = std::move(value); }
    const std::string& classAdminId() const { return m_classAdminId; }
    void setClassAdminId(std::string value) { m_classAdminId = std::move(value); }
    // A string flag: test its value, not whether it is empty.
    const std::string& isApply() const { return m_isApply; }
    void setIsApply(std::string value) { m_isApply = std::move(value); }

private:
    // A member missing from this table keeps its default when the group is built from JSON.
    static std::span<const PXRecordField<AlumunsGroup>> fields();

    std::string m_userId;
    std::string m_classId;
    std::string m_facultyId;
    std::string m_fName;
    std::string m_className;
    std::string m_chead;
    std::string m_cyear;
    std::string m_count;
    std::string m_classAdmin;
    std::string m_classAdminId;
    std::string m_isApply;
};
