/*
 * Gives list screens a back action, which does nothing outside a navigation controller, and a
 * fading banner that stops short of the view's foot.
 */
#include "Oscava/entry/CardListViewController.h"

#include "Oscava/entry/Types.h"
#include "platform/ui/NavigationController.h"

namespace oscava {

void CardListViewController::leftBarButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void CardListViewController::banner(const std::string& text) {
    auto& root = *view();
    const auto bounds = root.bounds();
    Types::showFading(root, text, bounds.width, bounds.height - 50);
}

} // namespace oscava
