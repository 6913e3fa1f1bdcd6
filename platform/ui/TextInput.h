#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

// A view that takes typed text (text field, text view). One of them at a time is the first
// responder: the one being edited, which has the keyboard.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual bool becomeFirstResponder() = 0;
    // Gives up the keyboard; false when the delegate keeps it.
    virtual bool resignFirstResponder() = 0;
    virtual bool isFirstResponder() const = 0;

    // The text input being edited, or nullptr.
    static TextInput* firstResponder();
    // The text input inside view (or view itself) that is being edited gives up the keyboard;
    // with force, even when its delegate would keep it. Answers whether none is left editing.
    static bool endEditing(const View& view, bool force);

protected:
    // Called by an input that becomes first responder (the previous one gives up first) or
    // stops being it.
    bool takeFirstResponder(const std::shared_ptr<View>& self);
    void releaseFirstResponder();
    // Whether the next resignation ignores the delegate.
    static bool isForcedResign();
};

} // namespace platform
