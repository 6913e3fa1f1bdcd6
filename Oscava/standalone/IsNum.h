#pragma once

#include <string_view>

namespace oscava {

// Checks of typed amounts.
class IsNum final {
public:
    // The whole text is one integer: blanks around it, an optional sign, digits.
    static bool CheckInput(std::string_view text);
    // An integer, or two integers joined by "." whose second part has exactly two characters.
    static bool isNumText(std::string_view text);
};

} // namespace oscava
