#pragma once

namespace oscava {

// A payment, transfer or card change went out whole and no reply came: the alert that says its
// outcome is unknown and to check the transactions before trying again (CardWrites).
class OutcomeUnknownAlert final {
public:
    static void show();
};

} // namespace oscava
