#pragma once

namespace platform {
class ViewController;
} // namespace platform

// A screen that shows or sends the signed-in user's data says so by deriving from this type.
// When the signed-in user changes (a sign-out, or a sign-in as somebody else), the shell takes
// every such screen, with the screens above it, off its navigation stack, and dismisses what it
// presented; the screen itself handles nothing of the sign-out. What the user typed goes from
// every screen, declared or not (platform::TextInput::clearTypedTexts).
class SignedInScreen {
public:
    // Posted with no object when a signed-in user leaves: signed out, or replaced by another.
    static constexpr const char* kSignedInUserChanged = "SIGNED_IN_USER_CHANGED";

    virtual ~SignedInScreen();

    // Whether this screen, as it is set up, belongs to the signed-in user; a screen with a mode
    // that shows nobody's data answers false in that mode.
    virtual bool needsSignedInUser() const { return true; }

    // Whether screen declares the need.
    static bool isDeclaredBy(const platform::ViewController& screen);
};
