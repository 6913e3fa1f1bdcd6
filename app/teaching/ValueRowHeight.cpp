#include "app/teaching/ValueRowHeight.h"

#include "platform/ui/Label.h"

#include <algorithm>

double ValueRowHeight::of(const std::string& text, double fontSize, double minimum) {
    platform::Label measure;
    measure.setFont(platform::Font::systemFont(fontSize));
    measure.setNumberOfLines(0);
    measure.setText(text);
    const double height = measure.sizeThatFits({200, 1000}).height;
    return std::max(std::min(height, 1000.0), minimum) + 10;
}
