/*
 * Removes the screens that belong to a signed-in user when that user changes. The notice starts
 * sweep at the shell, which walks down through tabs, child controllers, navigation stacks and
 * presented screens. Stacks are cut back below their first declared screen, and presented screens
 * are dismissed or searched in turn.
 */
#include "app/shell/SignedInScreenSweep.h"

#include "PXLibrary/SignedInScreen.h"
#include "platform/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextInput.h"

#include <algorithm>

namespace {

// A presented stack is judged by its first screen as well as by itself.
bool startsWithDeclared(const platform::ViewController& screen) {
    if (SignedInScreen::isDeclaredBy(screen))
        return true;
    const auto* stack = dynamic_cast<const platform::NavigationController*>(&screen);
    return stack && !stack->viewControllers().empty() &&
           SignedInScreen::isDeclaredBy(*stack->viewControllers().front());
}

} // namespace

SignedInScreenSweep::SignedInScreenSweep(std::weak_ptr<platform::ViewController> root)
    : m_signedInUserChanged(platform::NotificationCenter::defaultCenter().addObserver(
          SignedInScreen::kSignedInUserChanged, [root = std::move(root)](const auto&) {
              // If the shell is already gone, only the typed texts are cleared.
              if (const auto shell = root.lock())
                  sweep(*shell);
              // What the user who left typed into the screens that stay goes with them.
              platform::TextInput::clearTypedTexts();
          })) {}

void SignedInScreenSweep::sweep(platform::ViewController& root) {
    if (auto* stack = dynamic_cast<platform::NavigationController*>(&root)) {
        sweepStack(*stack);
    } else {
        // Copies: a sweep below may change the lists
        auto* tabs = dynamic_cast<platform::TabBarController*>(&root);
        const auto children = tabs ? tabs->viewControllers() : root.childViewControllers();
        for (const auto& child : children)
            sweep(*child);
    }
    // Runs for stacks, tabs and plain screens alike, after what they contain.
    sweepPresentedBy(root);
}

void SignedInScreenSweep::sweepStack(platform::NavigationController& stack) {
    // A copy, so the iterators stay valid and the screens stay alive while the stack is popped.
    // The search starts at index 1, or at the end for an empty stack.
    const auto screens = stack.viewControllers();
    // The root stays: a tab shows its signed-out state, a presented stack goes as a whole.
    const auto first =
        std::find_if(screens.begin() + std::min<std::ptrdiff_t>(1, screens.size()), screens.end(),
                     [](const auto& screen) { return SignedInScreen::isDeclaredBy(*screen); });
    // The screens that stay may still hold or present declared ones.
    for (auto it = screens.begin(); it != first; ++it)
        sweep(**it);
    if (first == screens.end())
        return;
    platform::Log::debug("signed-in user left: the stack goes back below " +
                         std::to_string(first - screens.begin()) + " of " +
                         std::to_string(screens.size()) + " screens");
    // Dismissed before the pop, while the presenting screens are still on the stack.
    for (auto it = first; it != screens.end(); ++it)
        if ((*it)->presentedViewController())
            (*it)->dismissViewController(false);
    // The search began after the root, so first - 1 exists: with the first declared screen at
    // index 2 of 4, the stack goes back to index 1.
    stack.popToViewController((first - 1)->get(), false);
}

void SignedInScreenSweep::sweepPresentedBy(platform::ViewController& presenter) {
    auto* presented = presenter.presentedViewController();
    if (!presented)
        return;
    if (startsWithDeclared(*presented)) {
        platform::Log::debug("signed-in user left: a presented screen goes");
        presenter.dismissViewController(false);
        return;
    }
    sweep(*presented);
}
