/*
 * Holds a timetable lesson as strings. The JSON constructor fills them in one pass through the
 * table of fields(), and getters then hand them out unchanged. Nothing here parses times, weeks or
 * lesson numbers or checks that they agree, so code that places a lesson in a grid has to do this
 * itself.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One lesson of the timetable.
class ClassTable final {
public:
    // Gives a lesson with all strings empty, so code that parses them must cope with empty text.
    ClassTable() = default;
    // Being explicit, it has to be named by the caller; a json argument does not become a lesson
    // by itself.
    explicit ClassTable(const nlohmann::json& dict);

    const std::string& schoolYear() const { return m_schoolYear; }
    void setSchoolYear(std::string value) { m_schoolYear = std::move(value); }
    const std::string& schoolTerm() const { return m_schoolTerm; }
    void setSchoolTerm(std::string value) { m_schoolTerm = std::move(value); }
    const std::string& courseNum() const { return m_courseNum; }
    void setCourseNum(std::string value) { m_courseNum = std::move(value); }
    const std::string& courseName() const { return m_courseName; }
    void setCourseName(std::string value) { m_courseName = std::move(value); }
    const std::string& studentNum() const { return m_studentNum; }
    void setStudentNum(std::string value) { m_studentNum = std::move(value); }
    const std::string& studentName() const { return m_studentName; }
    void setStudentName(std::string value) { m_studentName = std::move(value); }
    const std::string& professionName() const { return m_professionName; }
    void setProfessionName(std::string value) { m_professionName = std::move(value); }
    const std::string& className() const { return m_className; }
    void setClassName(std::string value) { m_className = std::move(value); }
    // Separate from time, which has its own key; changing one leaves the other as it was.
    const std::string& attendClassTime() const { return m_attendClassTime; }
    void setAttendClassTime(std::string value) { m_attendClassTime = std::move(value); }
    const std::string& attendClassPlace() const { return m_attendClassPlace; }
    void setAttendClassPlace(std::string value) { m_attendClassPlace = std::move(value); }
    // Not the same value as attendNode: the two have their own keys and members.
    const std::string& attendClassNode() const { return m_attendClassNode; }
    void setAttendClassNode(std::string value) { m_attendClassNode = std::move(value); }
    const std::string& attendNode() const { return m_attendNode; }
    void setAttendNode(std::string value) { m_attendNode = std::move(value); }
    const std::string& teacherName() const { return m_teacherName; }
    void setTeacherName(std::string value) { m_teacherName = std::move(value); }
    // Separate from week, and kept in the form it was stored in.
    const std::string& teachWeek() const { return m_teachWeek; }
    void setTeachWeek(std::string value) { m_teachWeek = std::move(value); }
    const std::string& teachContent() const { return m_teachContent; }
    void setTeachContent(std::string value) { m_teachContent = std::move(value); }
    // If the text holds a number, convert it before sorting: as strings, "10" comes before "9".
    const std::string& week() const { return m_week; }
    void setWeek(std::string value) { m_week = std::move(value); }
    const std::string& time() const { return m_time; }
    void setTime(std::string value) { m_time = std::move(value); }

private:
    // Needs no object, so the constructor can use it while the lesson is still being filled.
    static std::span<const PXRecordField<ClassTable>> fields();

    std::string m_schoolYear;
    std::string m_schoolTerm;
    std::string m_courseNum;
    std::string m_courseName;
    std::string m_studentNum;
    std::string m_studentName;
    std::string m_professionName;
    std::string m_className;
    std::string m_attendClassTime;
    std::string m_attendClassPlace;
    std::string m_attendClassNode;
    std::string m_attendNode;
    std::string m_teacherName;
    std::string m_teachWeek;
    std::string m_teachContent;
    std::string m_week;
    std::string m_time;
};
