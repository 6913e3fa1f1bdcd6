#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

namespace oscava {

// An action that calls method on screen while the screen lives and does nothing once it is gone,
// so a late tap or reply never reaches a destroyed screen.
template <class Screen, class... Args>
std::function<void(Args...)> weakAction(Screen* screen, void (Screen::*method)(Args...)) {
    std::weak_ptr<platform::ViewController> weak = screen->weak_from_this();
    return [weak, screen, method](Args... args) {
        if (auto alive = weak.lock())
            (screen->*method)(args...);
    };
}

} // namespace oscava
