/*
 * Shows a tab's title in the middle of an otherwise white screen, with a button to the developer
 * menu where that is enabled. The constructor stores the title and viewDidLoad() reads it back, so
 * it has to be set before the view loads.
 */
#include "app/shell/TabPlaceholderViewController.h"

#include "app/shell/AppDelegate.h"
#include "app/shell/DeveloperMenuViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <memory>

TabPlaceholderViewController::TabPlaceholderViewController(const std::string& title) {
    setTitle(title);
}

void TabPlaceholderViewController::viewDidLoad() {
    view()->setBackgroundColor(platform::Color::whiteColor());
    auto label = std::make_shared<platform::Label>(platform::Rect{0, 180, 320, 40});
    label->setText(title());
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setAutoresizingMask(platform::FlexibleWidth);
    view()->addSubview(label);
    // Asked once per view load: a later change of the setting neither adds nor removes the button.
    if (DeveloperMenuViewController::isEnabled()) {
        auto entry = platform::Button::systemButton({80, 240, 160, 44});
        entry->setTitle("开发者入口");
        entry->addAction(platform::ControlEvent::TouchUpInside, [this] {
            // The stack is looked up at the tap, not at load; without one the tap does nothing.
            if (auto* nav = navigationController())
                nav->pushViewController(std::make_shared<DeveloperMenuViewController>(), true);
        });
        view()->addSubview(entry);
    }
}

// Runs at each appearance, unlike the one-time setup in viewDidLoad().
void TabPlaceholderViewController::viewWillAppear(bool) {
    placeMainTabSegment(*view());
}
