#pragma once

#include <span>
#include <string_view>

namespace oscava {

// The card server's requests that move money or change the card: the loss and its cancelling,
// the query password, the transfer and the three fees. One of them is never sent twice while it
// is on its way, and when it went out whole but no reply came, the user is told that its outcome
// is unknown (kOutcomeUnknown), not that it failed. A new such request is a row here.
class CardWrites final {
public:
    static constexpr const char* kOutcomeUnknown =
        "未收到服务器的结果，操作可能已经成功。请先在流水查询中核对，再决定是否重试。";

    // Their paths after the server's address.
    static std::span<const std::string_view> paths();
    // Whether the URL (the server's address and a path) is one of them.
    static bool isWrite(std::string_view url);
};

} // namespace oscava
