/*
 * Keeps two process-wide records: the set of live inputs, and the one input being edited with a
 * weak hold on its view. A concrete input calls takeFirstResponder() when it starts editing and
 * releaseFirstResponder() when it stops, while endEditing() asks the recorded input to resign. The
 * typed flag kept by textChanged() decides what clearTypedTexts() empties.
 */
#include "platform/ui/TextInput.h"

#include <unordered_set>
#include <vector>

namespace platform {
namespace {

// Every live text input (main thread).
std::unordered_set<TextInput*>& liveInputs() {
    static std::unordered_set<TextInput*> inputs;
    return inputs;
}

struct Current {
    // The raw input pointer is followed only while this has not expired.
    std::weak_ptr<View> view;
    TextInput* input = nullptr;
    bool forced = false;
};

Current& current() {
    static Current c;
    return c;
}

} // namespace

TextInput::TextInput() {
    liveInputs().insert(this);
}

TextInput::~TextInput() {
    liveInputs().erase(this);
}

void TextInput::textChanged(const std::string& text, bool typed) {
    // Code that sets non-empty text leaves the flag as it was, so typed text stays marked until
    // the text is empty.
    if (text.empty())
        m_typed = false;
    else if (typed)
        m_typed = true;
}

void TextInput::clearTypedTexts() {
    // What a change sets off may make or end inputs: each one is looked up again before it goes.
    const std::vector<TextInput*> inputs(liveInputs().begin(), liveInputs().end());
    for (TextInput* input : inputs)
        if (liveInputs().contains(input) && input->m_typed && !input->m_keepsTypedText)
            input->eraseTypedText();
}

TextInput* TextInput::firstResponder() {
    Current& c = current();
    return c.view.expired() ? nullptr : c.input;
}

bool TextInput::endEditing(const View& view, bool force) {
    Current& c = current();
    // The lock keeps the view alive while its delegate is told.
    auto editing = c.view.lock();
    if (!editing || !editing->isDescendantOf(&view))
        return true;
    TextInput* input = c.input;
    c.forced = force;
    const bool resigned = input->resignFirstResponder();
    c.forced = false;
    return resigned;
}

bool TextInput::isForcedResign() {
    return current().forced;
}

bool TextInput::takeFirstResponder(const std::shared_ptr<View>& self) {
    Current& c = current();
    if (c.input == this && !c.view.expired())
        return true;
    // The previous input resigns first, and its refusal leaves the record unchanged.
    if (auto previous = c.view.lock(); previous && c.input && !c.input->resignFirstResponder())
        return false;
    c.view = self;
    c.input = this;
    return true;
}

void TextInput::releaseFirstResponder() {
    Current& c = current();
    if (c.input == this) {
        c.view.reset();
        c.input = nullptr;
    }
}

} // namespace platform
