#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oscava {

// A typed money amount in yuan.
class AmountInput final {
public:
    // Digits with at most two decimals ("12", "12.5", "12.50") in hundredths, exactly; nothing
    // for any other text ("12abc", "1e3", "-1", ".5", "12.", blanks) or one too large.
    static std::optional<std::int64_t> hundredths(std::string_view text);
};

} // namespace oscava
