/*
 * Builds a named navigation title label of fixed size from a text. It keeps no state, so each call
 * gives a new label for the caller to attach.
 */
#include "Oscava/entry/TitleView.h"

namespace oscava {

std::shared_ptr<platform::Label> TitleView::make(const std::string& title) {
    auto label = std::make_shared<platform::Label>(platform::Rect{0, 0, 100, 44});
    label->setName("titleLabel");
    label->setText(title);
    label->setFont(platform::Font::systemFont(22));
    label->setTextColor(platform::Color::whiteColor());
    label->setBackgroundColor(platform::Color::clearColor());
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

} // namespace oscava
