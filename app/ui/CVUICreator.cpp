/*
 * Builds navigation bar buttons from pictures and titles, and loads the main tab strip. The button
 * makers start from customButton, which sets the frame and connects the action, then add their own
 * look; those that return a bar item wrap the finished button as its custom view. The action is
 * moved along the whole way, from the item maker to the button. createMainTabSegment stands apart:
 * it takes its view from a registered layout and can return null.
 */
#include "app/ui/CVUICreator.h"

#include "app/ui/MainTabView.h"

#include "PXLibrary/PXRichSegment.h"

#include "platform/Log.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutFactory.h"

#include <algorithm>
#include <cstddef>

using platform::BarButtonItem;
using platform::Button;
using platform::Image;

namespace {
std::shared_ptr<Button> customButton(const platform::Rect& frame, CVUICreator::Action action) {
    auto button = std::make_shared<Button>(frame);
    // An empty action is not connected, so such a button can be tapped without calling an empty
    // std::function, which would throw. Pointers captured by a real action must stay valid for as
    // long as the button can be tapped.
    if (action)
        button->addAction(platform::ControlEvent::TouchUpInside, std::move(action));
    return button;
}

} // namespace

std::shared_ptr<Button> CVUICreator::createBackButton(const std::optional<std::string>&,
                                                      Action Selector) {
    auto button = customButton({0, 0, 20, 40}, std::move(Selector));
    button->setName("backButton");
    button->setBackgroundColor(platform::Color::clearColor());
    const Image image = Image::named("backBtn@2x");
    button->setImage(image);
    // The same picture serves as foreground and background, so both are set from one loaded image.
    button->setBackgroundImage(image);
    return button;
}

std::shared_ptr<BarButtonItem>
CVUICreator::createBackButtonItem(const std::optional<std::string>& value, Action Selector) {
    return BarButtonItem::withCustomView(createBackButton(value, std::move(Selector)));
}

std::shared_ptr<BarButtonItem> CVUICreator::createRightButtonItem(const std::string& title,
                                                                  const std::string& imageName,
                                                                  Action Selector) {
    // This frame is provisional; the measured size replaces it below, once the title and picture
    // are known.
    auto button = customButton({0, 0, 44, 44}, std::move(Selector));
    button->setTitle(title);
    button->setTitleFont(platform::Font::systemFont(15));
    const Image image = Image::named(imageName);
    button->setImage(image);
    // Sized to fit the title and the picture side by side, the picture after the title and
    // inside the button.
    const platform::Size text = button->titleFont().sizeOfText(title);
    const platform::Size picture = image.size();
    // Opposite insets move a part sideways without resizing it. With a title 30 wide and a picture
    // 20 wide, the picture moves right by 30 and the title left by 20, which swaps the usual order
    // of picture first.
    button->setImageEdgeInsets({0, text.width, 0, -text.width});
    button->setTitleEdgeInsets({0, -picture.width, 0, picture.width});
    // The widths add up while the larger height wins: a title of 30 by 18 and a picture of 20 by
    // 24 give a button of 50 by 24. No margin is added, so the touch area is just as large as the
    // content.
    button->setFrame({0, 0, text.width + picture.width, std::max(text.height, picture.height)});
    return BarButtonItem::withCustomView(button);
}

std::shared_ptr<BarButtonItem> CVUICreator::createRightItemWithTitle(const std::string& title,
                                                                     Action Selector) {
    // The width is fixed and does not follow the title, unlike in createRightButtonItem.
    auto button = customButton({0, 0, 45, 44}, std::move(Selector));
    button->setBackgroundColor(platform::Color::clearColor());
    button->setTitle(title);
    button->setTitleColor(platform::Color::whiteColor());
    button->setTitleFont(platform::Font::boldSystemFont(15));
    return BarButtonItem::withCustomView(button);
}

std::shared_ptr<BarButtonItem>
CVUICreator::createRightItemWithNormalImage(const std::string& imageName,
                                            const std::string& highlightImage, Action Selector) {
    auto button = customButton({0, 0, 45, 45}, std::move(Selector));
    button->setImage(Image::named(imageName));
    // The second picture replaces the first while the button is held down.
    button->setImage(Image::named(highlightImage), platform::StateHighlighted);
    return BarButtonItem::withCustomView(button);
}

// Differs from createBackButton in having a separate picture for the pressed state, a wider and
// lower frame, and no name.
std::shared_ptr<Button> CVUICreator::createBackButtonTarget(Action Selector) {
    auto button = customButton({0, 0, 43, 30}, std::move(Selector));
    button->setImage(Image::named("btn_back_normal.png"));
    button->setImage(Image::named("btn_back_pressed.png"), platform::StateHighlighted);
    return button;
}

std::shared_ptr<BarButtonItem> CVUICreator::createBackButtonItemTarget(Action Selector) {
    return BarButtonItem::withCustomView(createBackButtonTarget(std::move(Selector)));
}

std::shared_ptr<PXRichSegment> CVUICreator::createMainTabSegment() {
    // The layout has to be registered before the factory is asked for it by name.
    MainTabView::registerLayout();
    const auto views = platform::LayoutFactory::load(MainTabView::kName, nullptr);
    // Only the first view of the layout is considered. An empty layout and a first view of another
    // type both end as null, so callers have to check the result.
    auto segment =
        views.empty() ? nullptr : std::dynamic_pointer_cast<PXRichSegment>(views.front());
    if (!segment)
        platform::Log::debug("createMainTabSegment: the layout MainTabView holds no tab strip");
    return segment;
}

std::shared_ptr<BarButtonItem>
CVUICreator::createRightItemWithImage(const std::string& imageName,
                                      const std::string& backgroundImage, Action Selector) {
    auto button = customButton({0, 0, 45, 45}, std::move(Selector));
    button->setImage(Image::named(imageName));
    // This picture lies behind the one set above; no separate picture is given for the pressed
    // state.
    button->setBackgroundImage(Image::named(backgroundImage));
    return BarButtonItem::withCustomView(button);
}
