#pragma once

namespace oscava {

// Declares nothing: the unit picker reports through a notification.
class UnitNumberDelegate {
protected:
    ~UnitNumberDelegate() = default;
};

} // namespace oscava
