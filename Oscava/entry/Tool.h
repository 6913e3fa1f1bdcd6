#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace oscava {

// Small helpers shared by the module's screens.
class Tool final {
public:
    // An amount in hundredths shown in units with two decimals: 12345 -> "123.45", 5 -> "0.05".
    // A number or a text is read as a number (a text's leading number, else 0); an integral
    // amount is formatted exactly, a fractional one is first rounded to whole hundredths.
    static std::string amountText(const nlohmann::json& hundredths);
    static std::string amountText(std::int64_t hundredths);

    // "#RRGGBB": the pairs at positions 1, 3 and 5 (the first character is skipped unread),
    // each over 255; a text too short gives black, a pair that is not hexadecimal reads as 0.
    static platform::Color colorWithHexColor(std::string_view text);
    static platform::Color colorWithHexColor(std::string_view text, double alpha);

    // The fee pickers' panel: a white 220 x 300 box at ((frame width - 220) / 2, 100), corner
    // radius 5 (cornerRadius is not used), a black border of 1 and a 40-high title band.
    static std::shared_ptr<platform::View> initWith(const platform::Rect& frame,
                                                    double cornerRadius, const std::string& text);
};

} // namespace oscava
