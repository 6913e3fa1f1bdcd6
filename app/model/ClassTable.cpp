/*
 * Fills a timetable lesson from one JSON object through the key table of fields().
 */
#include "app/model/ClassTable.h"

ClassTable::ClassTable(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<ClassTable>> ClassTable::fields() {
    // Keys must match the reply's spelling. Some differ little, such as attendClassNode and
    // attendNode, and since the members are all strings, the compiler would not notice two of them
    // swapped. Static storage keeps the array valid for the returned span.
    static constexpr PXRecordField<ClassTable> table[] = {
        {"schoolYear", &ClassTable::m_schoolYear},
        {"schoolTerm", &ClassTable::m_schoolTerm},
        {"courseNum", &ClassTable::m_courseNum},
        {"courseName", &ClassTable::m_courseName},
        {"studentNum", &ClassTable::m_studentNum},
        {"studentName", &ClassTable::m_studentName},
        {"professionName", &ClassTable::m_professionName},
        {"className", &ClassTable::m_className},
        {"attendClassTime", &ClassTable::m_attendClassTime},
        {"attendClassPlace", &ClassTable::m_attendClassPlace},
        {"attendClassNode", &ClassTable::m_attendClassNode},
        {"attendNode", &ClassTable::m_attendNode},
        {"teacherName", &ClassTable::m_teacherName},
        {"teachWeek", &ClassTable::m_teachWeek},
        {"teachContent", &ClassTable::m_teachContent},
        {"week", &ClassTable::m_week},
        {"time", &ClassTable::m_time},
    };
    return table;
}
