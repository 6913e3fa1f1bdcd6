/*
 * Checks amount text in two stages: check() tolerates unfinished typing, while isPositive() builds
 * on it to accept a finished sum.
 */
#include "app/alumni/DonationAmount.h"

#include <algorithm>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

DonationAmount::Fault DonationAmount::check(std::string_view text) {
    if (!std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == '.'; }))
        return Fault::Format;
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return Fault::None;
    if (point == 0)
        return Fault::LeadingPoint;
    if (text.find('.', point + 1) != std::string_view::npos)
        return Fault::SecondPoint;
    // Counts the characters after the point: "12.345" gives 6 - 2 - 1 = 3, one too many, while
    // "5." gives 0 and passes.
    return text.size() - point - 1 > 2 ? Fault::TooManyDecimals : Fault::None;
}

bool DonationAmount::isPositive(std::string_view text) {
    if (text.empty() || check(text) != Fault::None)
        return false;
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}
