#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace oscava {

// Small helpers shared by the module's screens.
class Tool final {
public:
    // An amount in hundredths shown in units with two decimals: 12345 -> "123.45", 5 -> "0.05".
    // A number or a text is read as a number (a text's leading number, else 0); an integral
    // amount is formatted exactly, a fractional one is first rounded to whole hundredths.
    static std::string amountText(const nlohmann::json& hundredths);
    static std::string amountText(std::int64_t hundredths);
};

} // namespace oscava
