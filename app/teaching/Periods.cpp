/*
 * Splits comma-separated period lists and merges the periods of a lesson into one row. Both
 * membership tests and merging work on the trimmed pieces from tokens, compared as whole strings.
 */
#include "app/teaching/Periods.h"

#include <algorithm>

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::vector<std::string> Periods::tokens(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The bound includes the end of the text: after the comma in "1,2," the start equals the size,
    // substr gives an empty piece, and it is dropped.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto end = comma == std::string_view::npos ? text.size() : comma;
        const auto piece = trimmed(text.substr(start, end - start));
        if (!piece.empty())
            pieces.emplace_back(piece);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return pieces;
}

bool Periods::contains(std::string_view text, int n) {
    const auto pieces = tokens(text);
    const std::string wanted = std::to_string(n);
    return std::find(pieces.begin(), pieces.end(), wanted) != pieces.end();
}

PeriodRows::PeriodRows() {
    for (int period = 1; period <= 12; ++period)
        m_rows.push_back(std::to_string(period));
}

bool PeriodRows::replace(std::string_view attendClassNode, const std::string& label) {
    const auto run = Periods::tokens(attendClassNode);
    // An empty run would match at every position without advancing i, so the loop below would
    // never end.
    if (run.empty())
        return false;
    std::vector<std::string> result;
    bool found = false;
    // For "3,4" the match comes at i = 2: the label replaces both rows, i moves to 4, and twelve
    // rows become eleven. Merged periods can no longer be found by a later call.
    for (std::size_t i = 0; i < m_rows.size();) {
        if (i + run.size() <= m_rows.size() &&
            std::equal(run.begin(), run.end(), m_rows.begin() + static_cast<std::ptrdiff_t>(i))) {
            result.push_back(label);
            i += run.size();
            found = true;
        } else {
            result.push_back(m_rows[i]);
            ++i;
        }
    }
    if (found)
        m_rows = std::move(result);
    return found;
}
