#pragma once

#include <functional>

// Following a club: the question first ("确定" sends the join, "取消" nothing). The join is a
// write: while it is on its way the button that asked shows busy, and the same join is not sent
// again.
class ClubJoin final {
public:
    static void confirm(std::function<void()> join);
};
