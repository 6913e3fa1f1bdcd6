#pragma once

#include <functional>

// The question before following a club: "确定" runs join, "取消" nothing.
class ClubJoin final {
public:
    ClubJoin() = delete;

    static void confirm(std::function<void()> join);
};
