#pragma once

#include <string>

// The height of a detail row whose value wraps within its width (200 points unless told): the
// whole text's height in the system font of that size, raised to the minimum, plus 10.
class ValueRowHeight final {
public:
    static constexpr double kWidth = 200;

    ValueRowHeight() = delete;
    static double of(const std::string& text, double fontSize, double minimum,
                     double width = kWidth);
};
