#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {

// A view that takes typed text (text field, text view). One of them at a time is the first
// responder: the one being edited, which has the keyboard. Each knows whether its text was typed
// (a typed change since it was last empty), and every live one can be emptied of what was typed
// at once.
class TextInput {
public:
    TextInput();
    virtual ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;
    virtual bool becomeFirstResponder() = 0;
    // Gives up the keyboard; false when the delegate keeps it.
    virtual bool resignFirstResponder() = 0;
    virtual bool isFirstResponder() const = 0;

    // Whether the text holds what the user typed: a typed change since the text was last empty.
    // Text the code sets into an empty input is not typed.
    bool holdsTypedText() const { return m_typed; }
    // An input whose typed text stays when every typed text goes (a form that sets its fields
    // itself at that moment).
    bool keepsTypedText() const { return m_keepsTypedText; }
    void setKeepsTypedText(bool keeps) { m_keepsTypedText = keeps; }
    // Empties every live text input that holds typed text and does not keep it, each as a typed
    // change that nobody is asked about (the change is told as any other).
    static void clearTypedTexts();

    // The text input being edited, or nullptr.
    static TextInput* firstResponder();
    // The text input inside view (or view itself) that is being edited gives up the keyboard;
    // with force, even when its delegate would keep it. Answers whether none is left editing.
    static bool endEditing(const View& view, bool force);

protected:
    // After each change of the text: typed or set by code.
    void textChanged(const std::string& text, bool typed);
    // Empties the text and tells the change as a typed one, without asking the delegate.
    virtual void eraseTypedText() = 0;

    // Called by an input that becomes first responder (the previous one gives up first) or
    // stops being it.
    bool takeFirstResponder(const std::shared_ptr<View>& self);
    void releaseFirstResponder();
    // Whether the next resignation ignores the delegate.
    static bool isForcedResign();

private:
    bool m_typed = false;
    bool m_keepsTypedText = false;
};

} // namespace platform
