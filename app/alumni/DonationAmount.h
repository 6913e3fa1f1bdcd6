#pragma once

#include <string_view>

// The text of a donation amount in yuan: digits, then at most one "." and two decimals.
class DonationAmount final {
public:
    DonationAmount() = delete;

    enum class Fault { None, Format, LeadingPoint, SecondPoint, TooManyDecimals };

    // The first thing wrong with text as an amount being typed; the empty text and a text ending
    // in "." are fine.
    static Fault check(std::string_view text);
    // A finished amount above zero: no fault and a digit other than 0 ("5." is 5).
    static bool isPositive(std::string_view text);
};
