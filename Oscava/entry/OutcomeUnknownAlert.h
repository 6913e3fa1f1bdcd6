#pragma once

namespace oscava {

struct CardWrite;

// A payment, transfer or card change went out whole and no reply came: the alert that says its
// outcome is unknown and where to look before trying again, in the words of its row.
class OutcomeUnknownAlert final {
public:
    static void show(const CardWrite& write);
};

} // namespace oscava
