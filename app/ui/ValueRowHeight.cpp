/*
 * Adds the 10 after applying the minimum: text 20 points high with a minimum of 30 gives 40.
 */
#include "app/ui/ValueRowHeight.h"

#include "platform/ui/Label.h"

#include <algorithm>

double ValueRowHeight::of(const std::string& text, double fontSize, double minimum,
                          double width) {
    return std::max(platform::Label::heightOfText(text, platform::Font::systemFont(fontSize), width),
                    minimum) +
           10;
}
