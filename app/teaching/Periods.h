#pragma once

#include <string>
#include <string_view>
#include <vector>

// Comma-separated period lists as the services write them ("1,2", ",1,2,3,", "5, 6"): compared
// as whole numbers, never as parts of the text, so period 1 is not found inside 10 or 12.
class Periods final {
public:
    Periods() = delete;

    // The pieces between the commas, trimmed, empty ones left out.
    static std::vector<std::string> tokens(std::string_view text);
    // Whether the list holds period n.
    static bool contains(std::string_view text, int n);
};

// The period rows of one weekday: the twelve periods, where each placed lesson's run of periods
// becomes one row under the lesson's label.
class PeriodRows final {
public:
    PeriodRows();

    // Replaces every run of rows that spells the periods of attendClassNode by one row labelled
    // label; false when no such run is there (nothing changes).
    bool replace(std::string_view attendClassNode, const std::string& label);
    const std::vector<std::string>& rows() const { return m_rows; }

private:
    std::vector<std::string> m_rows;
};
