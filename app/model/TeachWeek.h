/*
 * Describes the current teaching week and carries the list of weeks in its term. The JSON
 * constructor fills the strings through the key table and the list through a separate call. The
 * string fields and the list are not kept in step: changing curTeachWeek does not alter or search
 * the entries.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/SingleWeek.h"

// The current teaching week with the weeks of its term.
class TeachWeek final {
public:
    // Starts with empty strings and an empty week list.
    TeachWeek() = default;
    explicit TeachWeek(const nlohmann::json& dict);

    // The term's teaching weeks in reply order.
    const std::vector<std::shared_ptr<SingleWeek>>& dateTeachWeekList() const {
        // The list cannot be changed through this reference, but the SingleWeek objects can, since
        // the pointers are not to const.
        return m_dateTeachWeekList;
    }
    // Replaces the whole list and stores the pointers as given. Copying a TeachWeek copies these
    // pointers too, so both copies then share the same week objects.
    void setDateTeachWeekList(std::vector<std::shared_ptr<SingleWeek>> weeks) {
        m_dateTeachWeekList = std::move(weeks);
    }

    const std::string& schoolYear() const { return m_schoolYear; }
    void setSchoolYear(std::string value) { m_schoolYear = std::move(value); }
    // year and schoolYear are separate keys and members; setting one leaves the other unchanged.
    const std::string& year() const { return m_year; }
    void setYear(std::string value) { m_year = std::move(value); }
    const std::string& month() const { return m_month; }
    void setMonth(std::string value) { m_month = std::move(value); }
    const std::string& day() const { return m_day; }
    void setDay(std::string value) { m_day = std::move(value); }
    const std::string& schoolTerm() const { return m_schoolTerm; }
    void setSchoolTerm(std::string value) { m_schoolTerm = std::move(value); }
    const std::string& week() const { return m_week; }
    void setWeek(std::string value) { m_week = std::move(value); }
    // Text, so convert it before doing week arithmetic or comparing it by size.
    const std::string& curTeachWeek() const { return m_curTeachWeek; }
    void setCurTeachWeek(std::string value) { m_curTeachWeek = std::move(value); }

private:
    // Covers the string fields only; the week list has no row here.
    static std::span<const PXRecordField<TeachWeek>> fields();

    std::string m_schoolYear;
    std::string m_year;
    std::string m_month;
    std::string m_day;
    std::string m_schoolTerm;
    std::string m_week;
    std::string m_curTeachWeek;
    std::vector<std::shared_ptr<SingleWeek>> m_dateTeachWeekList;
};
