/*
 * Shows an otherwise empty tab: its title centred on white, with the shared tab segment put on top
 * at each appearance.
 */
#include "app/TabPlaceholderViewController.h"

#include "app/AppDelegate.h"

#include "PXLibrary/PXRichSegment.h"

#include "platform/ui/Label.h"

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
}

void TabPlaceholderViewController::viewWillAppear(bool) {
    // The segment comes from a global accessor, so each appearance adds it again.
    view()->addSubview(gMainTabSegment());
}
