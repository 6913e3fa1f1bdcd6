/*
 * Holds one course result with the student, year and term it belongs to. The values stay text from
 * JSON to getter, so calculation and choice between the two scores are left to callers.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The score of one course.
class Score final {
public:
    // An empty score string means nothing was set; it is not the same as a score of "0".
    Score() = default;
    explicit Score(const nlohmann::json& dict);

    const std::string& studentId() const { return m_studentId; }
    void setStudentId(std::string value) { m_studentId = std::move(value); }
    const std::string& year() const { return m_year; }
    void setYear(std::string value) { m_year = std::move(value); }
    const std::string& schoolTerm() const { return m_schoolTerm; }
    void setSchoolTerm(std::string value) { m_schoolTerm = std::move(value); }
    const std::string& courseName() const { return m_courseName; }
    void setCourseName(std::string value) { m_courseName = std::move(value); }
    // Convert this and the score before computing a weighted average; adding the strings would
    // join them, so "3" and "2" give "32", not 5.
    const std::string& creditHour() const { return m_creditHour; }
    void setCreditHour(std::string value) { m_creditHour = std::move(value); }
    const std::string& score() const { return m_score; }
    void setScore(std::string value) { m_score = std::move(value); }
    // Stored beside score() and not merged with it; setting it leaves the first score in place.
    const std::string& makeupScore() const { return m_makeupScore; }
    void setMakeupScore(std::string value) { m_makeupScore = std::move(value); }

private:
    // Key table for the JSON constructor, kept private with the members it exposes.
    static std::span<const PXRecordField<Score>> fields();

    std::string m_studentId;
    std::string m_year;
    std::string m_schoolTerm;
    std::string m_courseName;
    std::string m_creditHour;
    std::string m_score;
    std::string m_makeupScore;
};
