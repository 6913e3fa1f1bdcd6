#pragma once

// Releases an object once the call that let it go is over: Qt's deferred deletion carries it,
// which waits until control is back in the event loop the call ran in, so a wait inside that
// call that turns a loop of its own (a keychain answer, a blocking download) keeps it. Let go
// where no loop runs (before the app's loop starts), it goes with the first loop that turns.

#include <QObject>

#include <memory>

namespace platform::detail {

inline void releaseLater(std::shared_ptr<void> object) {
    if (!object)
        return;
    auto* holder = new QObject();
    QObject::connect(holder, &QObject::destroyed,
                     [object = std::move(object)]() mutable { object.reset(); });
    holder->deleteLater();
}

} // namespace platform::detail
