#pragma once

#include "platform/NotificationCenter.h"

#include <memory>

namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// Takes the screens that need the signed-in user (SignedInScreen) out of the shell when that user
// leaves: from every navigation stack the first such screen with the screens above it, and every
// presented screen or stack that starts with one. Each tab then shows the screen below them,
// which holds nothing of the user who left. A tab root is never taken. What the user typed goes
// too: every text input that holds typed text is emptied, on whichever screen it stays, unless it
// keeps it (platform::TextInput::keepsTypedText).
class SignedInScreenSweep final {
public:
    // On each SignedInScreen::kSignedInUserChanged while this lives: sweeps the screens under
    // root, while it lives too, and empties the typed text.
    explicit SignedInScreenSweep(std::weak_ptr<platform::ViewController> root);

    // Sweeps the screens under root now: its children, its stacks and what they present.
    static void sweep(platform::ViewController& root);

private:
    static void sweepStack(platform::NavigationController& stack);
    static void sweepPresentedBy(platform::ViewController& presenter);

    platform::Observation m_signedInUserChanged;
};
