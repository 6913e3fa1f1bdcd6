/*
 * Fills a course result from JSON, mapping seven keys to string members.
 */
#include "app/model/Score.h"

Score::Score(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Score>> Score::fields() {
    // The normal and the make-up score have their own rows, so reading one does not overwrite the
    // other.
    static constexpr PXRecordField<Score> table[] = {
        {"studentId", &Score::m_studentId},     {"year", &Score::m_year},
        {"schoolTerm", &Score::m_schoolTerm},   {"courseName", &Score::m_courseName},
        {"creditHour", &Score::m_creditHour},   {"score", &Score::m_score},
        {"makeupScore", &Score::m_makeupScore},
    };
    return table;
}
