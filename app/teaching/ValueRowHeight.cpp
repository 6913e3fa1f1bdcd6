/*
 * Computes a row height from wrapped text: a text measuring 30 with a minimum of 44 gives 54.
 */
#include "app/teaching/ValueRowHeight.h"

#include "platform/ui/Label.h"

#include <algorithm>

double ValueRowHeight::of(const std::string& text, double fontSize, double minimum) {
    return std::max(platform::Label::heightOfText(text, platform::Font::systemFont(fontSize), 200),
                    minimum) +
           10;
}
