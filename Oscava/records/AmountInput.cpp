/*
 * Checks the text before and after the point separately, then joins them with integer arithmetic,
 * so no rounding occurs.
 */
#include "Oscava/records/AmountInput.h"

#include <algorithm>

namespace oscava {
namespace {

// Keeps the result inside 64 bits: fifteen nines times 100 plus 99 is just under 10^17.
constexpr std::size_t kMaxWholeDigits = 15;

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t value(std::string_view digits) {
    std::int64_t result = 0;
    for (char c : digits)
        result = result * 10 + (c - '0');
    return result;
}

} // namespace

std::optional<std::int64_t> AmountInput::hundredths(std::string_view text) {
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    if (!isDigits(whole) || whole.size() > kMaxWholeDigits)
        return std::nullopt;
    std::int64_t cents = 0;
    if (point != std::string_view::npos) {
        const auto fraction = text.substr(point + 1);
        if (!isDigits(fraction) || fraction.size() > 2)
            return std::nullopt;
        // One decimal counts tenths: "12.5" gives 5 * 10 = 50 and 1250 in all, while "12.05" gives
        // 5 and 1205.
        cents = value(fraction) * (fraction.size() == 1 ? 10 : 1);
    }
    return value(whole) * 100 + cents;
}

} // namespace oscava
