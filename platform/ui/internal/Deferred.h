#pragma once

// Releases an object on the next turn of the run loop (not inside the call that let it go).

#include "platform/RunLoop.h"

#include <QTimer>

#include <memory>

namespace platform::detail {

inline void releaseLater(std::shared_ptr<void> object, int afterMs = 0) {
    if (!object)
        return;
    QTimer::singleShot(afterMs, [object = std::move(object)]() mutable {
        // Inside an inner wait the object may be the caller of the call that waits: it stays,
        // and is looked at again every few milliseconds until the wait ends.
        if (RunLoop::InnerWait::active())
            releaseLater(std::move(object), 5);
        else
            object.reset();
    });
}

} // namespace platform::detail
