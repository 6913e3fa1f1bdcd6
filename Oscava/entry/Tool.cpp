/*
 * Formats hundredths as decimal text, turns hexadecimal strings into colours and builds the titled
 * panel box. The JSON overload picks a path by the value's type and leads to one exact integer
 * formatter where it can; doubles are rounded to reach it, and magnitudes too large for it fall
 * back to printf formatting. Nothing here keeps state.
 */
#include "Oscava/entry/Tool.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/ui/Label.h"

namespace oscava {
namespace {

// Lies just below 2^63 (about 9.223e18), so a double under it still fits std::int64_t after
// rounding.
constexpr double kInt64Limit = 9.2e18;

// Amounts too large for whole hundredths in 64 bits keep the floating form.
std::string floatingAmountText(double hundredths) {
    // A finite double has at most 309 digits before the point, so sign, decimals and terminator
    // fit too.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%0.2f", hundredths / 100.0);
    return buffer;
}

// A two-digit hexadecimal pair at text[at]; anything else reads as 0.
int hexPair(std::string_view text, std::size_t at) {
    // Builds the value from left to right: "5e" gives 5 * 16 + 14 = 94. The text must reach at
    // least to at + 1, which the caller checks.
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        value = value * 16 + digit;
    }
    return value;
}

std::string amountFromDouble(double hundredths) {
    // Infinite, NaN and huge values are kept away from llround, whose result for them is
    // unspecified. 1234.5 passes, rounds to 1235 and gives "12.35".
    if (!std::isfinite(hundredths) || std::fabs(hundredths) >= kInt64Limit)
        return floatingAmountText(hundredths);
    return Tool::amountText(static_cast<std::int64_t>(std::llround(hundredths)));
}

// A text read the way the old platform read numbers: blanks, a sign, digits, a fraction; the
// first character that does not fit ends the number.
std::string amountFromText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::size_t digitsStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    // Up to 18 digits always fit in 64 bits; longer runs, fractions and exponents go through
    // strtod. "-250" becomes -250 and then "-2.50"; "12abc" stops at the letter and gives "0.12".
    bool integral = i > digitsStart && i - digitsStart <= 18 &&
                    (i == text.size() || (text[i] != '.' && text[i] != 'e' && text[i] != 'E'));
    if (integral) {
        std::int64_t value = std::strtoll(text.c_str() + digitsStart, nullptr, 10);
        return Tool::amountText(negative ? -value : value);
    }
    // Starts again from the beginning of the text, sign included; when nothing can be read the
    // result is 0.
    return amountFromDouble(std::strtod(text.c_str(), nullptr));
}

} // namespace

std::string Tool::amountText(std::int64_t hundredths) {
    // The sign is kept apart because -5 / 100 is 0 and would lose the minus: -5 has magnitude 5
    // and gives "-0.05".
    bool negative = hundredths < 0;
    // Magnitude as unsigned, so the most negative value has one too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                       : static_cast<std::uint64_t>(hundredths);
    std::string text = std::to_string(magnitude / 100);
    std::uint64_t cents = magnitude % 100;
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return negative ? "-" + text : text;
}

std::string Tool::amountText(const nlohmann::json& hundredths) {
    switch (hundredths.type()) {
    case nlohmann::json::value_t::number_integer:
        return amountText(hundredths.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
        auto value = hundredths.get<std::uint64_t>();
        // Larger unsigned values would not fit the signed formatter, so they go through double,
        // which may lose their lowest digits.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return amountText(static_cast<std::int64_t>(value));
        return floatingAmountText(static_cast<double>(value));
    }
    case nlohmann::json::value_t::number_float:
        return amountFromDouble(hundredths.get<double>());
    case nlohmann::json::value_t::boolean:
        return amountText(std::int64_t{hundredths.get<bool>() ? 1 : 0});
    case nlohmann::json::value_t::string:
        return amountFromText(hundredths.get_ref<const std::string&>());
    // A null, an array or an object shows as "0.00".
    default:
        return amountText(std::int64_t{0});
    }
}

platform::Color Tool::colorWithHexColor(std::string_view text) {
    return colorWithHexColor(text, 1);
}

platform::Color Tool::colorWithHexColor(std::string_view text, double alpha) {
    // Position 6 is the last one read, so seven characters are needed; further ones are ignored.
    if (text.size() < 7)
        return platform::Color(0, 0, 0, alpha);
    return platform::Color(hexPair(text, 1) / 255.0, hexPair(text, 3) / 255.0,
                           hexPair(text, 5) / 255.0, alpha);
}

std::shared_ptr<platform::View> Tool::initWith(const platform::Rect& frame, double,
                                               const std::string& text) {
    // Only the frame's width matters: 320 gives x = 50.
    auto box =
        std::make_shared<platform::View>(platform::Rect{(frame.width - 220) / 2, 100, 220, 300});
    box->setBackgroundColor(platform::Color::whiteColor());
    box->setCornerRadius(5);
    box->setBorder(1, platform::Color::blackColor());
    auto title = std::make_shared<platform::Label>(platform::Rect{0, 0, 220, 40});
    title->setBackgroundColor(colorWithHexColor("#055e87"));
    title->setText(text);
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setTextColor(platform::Color::whiteColor());
    box->addSubview(title);
    return box;
}

} // namespace oscava
