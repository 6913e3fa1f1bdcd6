/*
 * Holds one entry of a term's week list as two strings; TeachWeek keeps these entries through
 * shared pointers.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One teaching week of a term.
class SingleWeek final {
public:
    SingleWeek() = default;
    // Lets an entry be built straight from one JSON object.
    explicit SingleWeek(const nlohmann::json& dict);

    const std::string& weekOfDay() const { return m_weekOfDay; }
    void setWeekOfDay(std::string value) { m_weekOfDay = std::move(value); }
    const std::string& teachWeek() const { return m_teachWeek; }
    void setTeachWeek(std::string value) { m_teachWeek = std::move(value); }

private:
    // Key table handed to PXRecordRule by the constructor.
    static std::span<const PXRecordField<SingleWeek>> fields();

    std::string m_weekOfDay;
    std::string m_teachWeek;
};
