/*
 * Scans typed text by hand, without converting it, so a long run of digits cannot overflow.
 * isNumText() first tries the text as an integer, then splits it at its single point and runs
 * CheckInput() on both halves.
 */
#include "Oscava/standalone/IsNum.h"

#include <cctype>

namespace oscava {
namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool IsNum::CheckInput(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    // Empty text, blanks alone or a lone sign end here.
    if (i == digits)
        return false;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i == text.size();
}

bool IsNum::isNumText(std::string_view text) {
    if (CheckInput(text))
        return true;
    auto point = text.find('.');
    if (point == std::string_view::npos || text.find('.', point + 1) != std::string_view::npos)
        return false;
    auto whole = text.substr(0, point);
    auto fraction = text.substr(point + 1);
    // "12.50" passes; "12.5" fails on the length, and ".50" fails because its whole part has no
    // digit.
    return CheckInput(whole) && CheckInput(fraction) && fraction.size() == 2;
}

} // namespace oscava
