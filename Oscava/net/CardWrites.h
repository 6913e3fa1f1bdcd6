#pragma once

#include <span>
#include <string_view>

namespace oscava {

// A request of the card server that moves money or changes the card: its row says what the user
// is told of it where its screen cannot (the screen has gone meanwhile, or it went out whole and
// no reply came).
struct CardWrite {
    std::string_view path;      // after the server's address
    const char* name;           // what the user did, as the menu's tile says it
    const char* failure;        // it was not carried out: its screen's failure text
    const char* outcomeUnknown; // it went out whole and no reply came: where to look first
};

// The card server's writes: the loss and its cancelling, the query password, the transfer and the
// three fees. One of them is never sent twice while it is on its way, nor cancelled when its
// screen goes; when it went out whole but no reply came, the user is told that its outcome is
// unknown, in its row's words, not that it failed. A new such request is a row here.
class CardWrites final {
public:
    // A payment or transfer: its booking shows in the transactions.
    static constexpr const char* kMoneyOutcomeUnknown =
        "未收到服务器的结果，操作可能已经成功。请先在流水查询中核对，再决定是否重试。";
    // The loss and its cancelling: the card's state shows in its basic information.
    static constexpr const char* kCardStateOutcomeUnknown =
        "未收到服务器的结果，操作可能已经成功。请先在基本信息中查看校园卡状态，再决定是否重试。";
    // The query password: only trying it tells.
    static constexpr const char* kPasswordOutcomeUnknown =
        "未收到服务器的结果，新密码可能已经生效。请先用新密码试一试，再决定是否重试。";

    static std::span<const CardWrite> rows();
    // The row of the URL (the server's address and a path), or nothing for a read.
    static const CardWrite* find(std::string_view url);
};

} // namespace oscava
