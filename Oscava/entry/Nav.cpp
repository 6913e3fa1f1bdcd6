/*
 * Builds the parts of a screen's header and its background. The bar and the title are returned
 * without a parent, so the screen adds them itself, the title after the bar to lie above it; the
 * background is added to root here and has to come before whatever should show over it.
 */
#include "Oscava/entry/Nav.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace oscava {

std::shared_ptr<platform::View> Nav::initWith2(const std::string& centreImage, double width,
                                               std::function<void()> back) {
    auto bar = std::make_shared<platform::ImageView>(platform::Rect{0, 0, width, 66});
    bar->setName("Nav");
    bar->setImage(platform::Image::named("osc.bundle/topbar"));
    bar->setBackgroundColor(platform::Color(0.93, 0.25, 0, 1));
    bar->setUserInteractionEnabled(true);

    // Centred both ways in the bar: for a width of 320 the left edge is (320 - 104) / 2 = 108, and
    // 17.5 is (66 - 31) / 2.
    auto centre =
        std::make_shared<platform::ImageView>(platform::Rect{(width - 104) / 2, 17.5, 104, 31});
    if (!centreImage.empty())
        centre->setImage(platform::Image::named(centreImage));
    bar->addSubview(centre);

    auto backButton = std::make_shared<platform::Button>(platform::Rect{13, 20, 75, 44});
    backButton->setName("backButton");
    backButton->setTag(0);
    backButton->setImage(platform::Image::named("back_navibar.png"));
    backButton->addAction(platform::ControlEvent::TouchUpInside, std::move(back));
    bar->addSubview(backButton);
    return bar;
}

std::shared_ptr<platform::Label> Nav::titleLabel(const std::string& text, double width) {
    // A margin of 80 on both sides keeps the title centred on the screen: a width of 320 gives a
    // label from 80 to 240.
    auto title = std::make_shared<platform::Label>(platform::Rect{80, 20, width - 160, 44});
    title->setText(text);
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(platform::Font::fontWithName("Futura-Medium", 20));
    title->setTextColor(platform::Color::whiteColor());
    return title;
}

std::shared_ptr<platform::ImageView> Nav::background(platform::View& root) {
    auto background = std::make_shared<platform::ImageView>(root.bounds());
    background->setImage(platform::Image::named("bgrepeat"));
    background->setUserInteractionEnabled(true);
    // The height follows root when root is resized after this call; the frame itself is taken from
    // root's bounds only once.
    background->setAutoresizingMask(platform::FlexibleHeight);
    root.addSubview(background);
    return background;
}

} // namespace oscava
