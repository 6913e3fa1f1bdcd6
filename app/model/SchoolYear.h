/*
 * Names one term by student, year and term, each as text filled from JSON or a setter.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One term of one school year.
class SchoolYear final {
public:
    SchoolYear() = default;
    explicit SchoolYear(const nlohmann::json& dict);

    const std::string& studentId() const { return m_studentId; }
    void setStudentId(std::string value) { m_studentId = std::move(value); }
    // A year alone does not identify a record: two terms can share it, so compare schoolTerm as
    // well.
    const std::string& year() const { return m_year; }
    void setYear(std::string value) { m_year = std::move(value); }
    const std::string& schoolTerm() const { return m_schoolTerm; }
    void setSchoolTerm(std::string value) { m_schoolTerm = std::move(value); }

private:
    // Links the three JSON keys to the private strings.
    static std::span<const PXRecordField<SchoolYear>> fields();

    std::string m_studentId;
    std::string m_year;
    std::string m_schoolTerm;
};
