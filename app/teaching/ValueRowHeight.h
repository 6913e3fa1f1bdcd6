#pragma once

#include <string>

// The height of a detail row whose value wraps within 200 points: the whole text's height in the
// system font of that size, raised to the minimum, plus 10.
class ValueRowHeight final {
public:
    ValueRowHeight() = delete;
    static double of(const std::string& text, double fontSize, double minimum);
};
