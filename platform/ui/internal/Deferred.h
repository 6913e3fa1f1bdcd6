#pragma once

// Releases an object on the next turn of the run loop (not inside the call that let it go).

#include <QTimer>

#include <memory>

namespace platform::detail {

inline void releaseLater(std::shared_ptr<void> object) {
    if (!object)
        return;
    QTimer::singleShot(0, [object = std::move(object)]() mutable { object.reset(); });
}

} // namespace platform::detail
