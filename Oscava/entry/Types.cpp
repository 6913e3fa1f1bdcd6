/*
 * Builds a banner label at the bottom centre of an area and can run it as a message that removes
 * itself: add it, animate its alpha to 0, detach it on completion.
 */
#include "Oscava/entry/Types.h"

namespace oscava {

std::shared_ptr<platform::Label> Types::initWithFaildLabel(const std::string& text, double width,
                                                           double height) {
    auto label =
        std::make_shared<platform::Label>(platform::Rect{width / 2 - 60, height - 40, 120, 40});
    label->setName("Types");
    label->setText(text);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(platform::Font::fontWithName("Futura-Medium", 20));
    label->setTextColor(platform::Color::whiteColor());
    label->setBackgroundColor(platform::Color::blackColor());
    return label;
}

void Types::showFading(platform::View& view, const std::string& text, double width, double height) {
    auto banner = initWithFaildLabel(text, width, height);
    view.addSubview(banner);
    // The animation's closures hold the banner weakly, so they do not prolong its life; if it has
    // already gone, each of them does nothing.
    std::weak_ptr<platform::Label> weak = banner;
    platform::View::animate(
        3,
        [weak] {
            if (auto label = weak.lock())
                label->setAlpha(0);
        },
        [weak](bool) {
            if (auto label = weak.lock())
                label->removeFromSuperview();
        });
}

} // namespace oscava
