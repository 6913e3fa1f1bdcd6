#include "Oscava/net/CardWrites.h"

#include <algorithm>

namespace oscava {

std::span<const std::string_view> CardWrites::paths() {
    static constexpr std::string_view kPaths[] = {
        "/Api/Card/SetCardLost",  "/Api/Card/SetCardUnLost", "/Api/Card/ChangeQueryPwd",
        "/Api/Card/BankTransfer", "/Api/PowerFee/DoPay",     "/Api/WaterFee/DoPay",
        "/Api/OscNetFee/DoPay",
    };
    return kPaths;
}

bool CardWrites::isWrite(std::string_view url) {
    const auto known = paths();
    return std::any_of(known.begin(), known.end(),
                       [url](std::string_view path) { return url.ends_with(path); });
}

} // namespace oscava
