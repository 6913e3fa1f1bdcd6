#include "platform/ui/TextInput.h"

namespace platform {
namespace {

struct Current {
    std::weak_ptr<View> view;
    TextInput* input = nullptr;
    bool forced = false;
};

Current& current() {
    static Current c;
    return c;
}

} // namespace

TextInput* TextInput::firstResponder() {
    Current& c = current();
    return c.view.expired() ? nullptr : c.input;
}

bool TextInput::endEditing(const View& view, bool force) {
    Current& c = current();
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
