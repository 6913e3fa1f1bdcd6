/*
 * Declares a flat record of strings for a class of students. It stores its faculty as an id rather
 * than as a Faculty object, so finding the faculty itself is left to the caller. The record can be
 * read from JSON or filled through setters.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A class of one faculty and entry year.
class Grade final {
public:
    // Starts with empty strings, so an unset field cannot be told from one set to empty text.
    Grade() = default;
    explicit Grade(const nlohmann::json& dict);

    const std::string& classId() const { return m_classId; }
    void setClassId(std::string value) { m_classId = std::move(value); }
    // Compare with Faculty::facultyId() to find the faculty; no check is made that it exists.
    const std::string& facultyId() const { return m_facultyId; }
    void setFacultyId(std::string value) { m_facultyId = std::move(value); }
    const std::string& code() const { return m_code; }
    void setCode(std::string value) { m_code = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& createrId() const { return m_createrId; }
    void setCreaterId(std::string value) { m_createrId = std::move(value); }
    const std::string& createrName() const { return m_createrName; }
    void setCreaterName(std::string value) { m_createrName = std::move(value); }
    // Text, not a number: convert it before comparing years by value.
    const std::string& inYear() const { return m_inYear; }
    void setInYear(std::string value) { m_inYear = std::move(value); }
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    const std::string& updateTime() const { return m_updateTime; }
    void setUpdateTime(std::string value) { m_updateTime = std::move(value); }

private:
    // Gives the constructor its key table; members without a row are left empty when JSON is read.
    static std::span<const PXRecordField<Grade>> fields();

    std::string m_classId;
    std::string m_facultyId;
    std::string m_code;
    std::string m_name;
    std::string m_createrId;
    std::string m_createrName;
    std::string m_inYear;
    std::string m_createTime;
    std::string m_updateTime;
};
