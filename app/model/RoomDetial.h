/*
 * Describes how a classroom is used on a given day, with dates, weeks, seats and lesson positions
 * all kept as text. The JSON constructor fills the strings through the private key table, and the
 * setters replace them one at a time. Nothing here links related fields, so code that changes one
 * end of a range has to keep the other in step.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The use of one classroom on one day.
class RoomDetial final {
public:
    // Every field starts as an empty string, which is also how an unset number such as seatNum
    // appears.
    RoomDetial() = default;
    // Explicit, so passing JSON where a room record is expected has to be written out.
    explicit RoomDetial(const nlohmann::json& dict);

    // Getters return references to the stored strings; copy the text if it has to outlast the
    // record or a later setter call.
    const std::string& yearMonthDay() const { return m_yearMonthDay; }
    void setYearMonthDay(std::string value) { m_yearMonthDay = std::move(value); }
    const std::string& schoolYear() const { return m_schoolYear; }
    void setSchoolYear(std::string value) { m_schoolYear = std::move(value); }
    const std::string& schoolTerm() const { return m_schoolTerm; }
    void setSchoolTerm(std::string value) { m_schoolTerm = std::move(value); }
    // classNum, className and classType are three separate keys; setting one does not look up or
    // update the others.
    const std::string& classNum() const { return m_classNum; }
    void setClassNum(std::string value) { m_classNum = std::move(value); }
    const std::string& className() const { return m_className; }
    void setClassName(std::string value) { m_className = std::move(value); }
    const std::string& classType() const { return m_classType; }
    void setClassType(std::string value) { m_classType = std::move(value); }
    // Text rather than a number: compared as strings, "120" comes before "45", so convert before
    // ordering rooms by seats.
    const std::string& seatNum() const { return m_seatNum; }
    void setSeatNum(std::string value) { m_seatNum = std::move(value); }
    const std::string& week() const { return m_week; }
    void setWeek(std::string value) { m_week = std::move(value); }
    // The two ends of the week range are stored without an order check. Convert them before
    // testing whether a week falls inside: as text, "9" is greater than "16", so week 10 would
    // fail a range of 9 to 16.
    const std::string& startTeachWeek() const { return m_startTeachWeek; }
    void setStartTeachWeek(std::string value) { m_startTeachWeek = std::move(value); }
    const std::string& endTeachWeek() const { return m_endTeachWeek; }
    void setEndTeachWeek(std::string value) { m_endTeachWeek = std::move(value); }
    const std::string& attendClassLength() const { return m_attendClassLength; }
    void setAttendClassLength(std::string value) { m_attendClassLength = std::move(value); }
    // Easily mixed up with attendNode below: they come from different JSON keys and fill different
    // members.
    const std::string& attendClassNode() const { return m_attendClassNode; }
    void setAttendClassNode(std::string value) { m_attendClassNode = std::move(value); }
    const std::string& attendNode() const { return m_attendNode; }
    void setAttendNode(std::string value) { m_attendNode = std::move(value); }
    const std::string& timeType() const { return m_timeType; }
    void setTimeType(std::string value) { m_timeType = std::move(value); }
    const std::string& ids() const { return m_ids; }
    void setIds(std::string value) { m_ids = std::move(value); }
    const std::string& teachBuildingName() const { return m_teachBuildingName; }
    void setTeachBuildingName(std::string value) { m_teachBuildingName = std::move(value); }
    const std::string& remark() const { return m_remark; }
    void setRemark(std::string value) { m_remark = std::move(value); }

private:
    // Maps JSON keys to the private strings for the constructor; a new field needs both a member
    // and a row.
    static std::span<const PXRecordField<RoomDetial>> fields();

    std::string m_yearMonthDay;
    std::string m_schoolYear;
    std::string m_schoolTerm;
    std::string m_classNum;
    std::string m_className;
    std::string m_classType;
    std::string m_seatNum;
    std::string m_week;
    std::string m_startTeachWeek;
    std::string m_endTeachWeek;
    std::string m_attendClassLength;
    std::string m_attendClassNode;
    std::string m_attendNode;
    std::string m_timeType;
    std::string m_ids;
    std::string m_teachBuildingName;
    std::string m_remark;
};
