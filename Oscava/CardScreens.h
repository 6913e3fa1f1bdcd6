#pragma once

namespace oscava {

// Makes the module's screens known to the screen factory by class name.
class CardScreens final {
public:
    // Safe to call more than once.
    static void registerAll();
};

} // namespace oscava
