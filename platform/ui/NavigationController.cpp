/*
 * Keeps the stack of screens and moves between them. A push, pop or replacement first ends the
 * running slide, then edits m_stack, then calls transition, which updates the bar, places the new
 * view, sends the appearance calls and lets go of the removed screens. Before the view is loaded
 * only the stack, the parents and the bar change, and loadView places the top screen later. Screen
 * views stay below the bar in the view order.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/internal/Deferred.h"

#include <algorithm>

namespace platform {

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : m_bar(std::make_shared<NavigationBar>()) {
    m_bar->setLayoutChangeHandler([this] { layoutTop(); });
    if (root)
        pushViewController(std::move(root), false);
}

NavigationController::~NavigationController() {
    // Screens held elsewhere can outlive the controller and must not keep a pointer to it.
    for (auto& vc : m_stack)
        vc->m_parent = nullptr;
}

void NavigationController::loadView() {
    ViewController::loadView();
    view()->setBackgroundColor(Color::whiteColor());
    m_bar->setFrame({0, 0, view()->bounds().width, NavigationBar::kHeight});
    view()->addSubview(m_bar);
    m_bar->setHidden(m_barHidden);
    if (auto* top = topViewController()) {
        auto& v = top->view();
        v->setFrame(contentFrame());
        view()->insertSubviewBelow(v, m_bar.get());
    }
    updateBar();
}

std::vector<ViewController*> NavigationController::childrenOnScreen() const {
    if (auto* top = topViewController())
        return {top};
    return {};
}

ViewController* NavigationController::topViewController() const {
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

ViewController* NavigationController::visibleViewController() const {
    ViewController* vc = presentedViewController();
    if (!vc)
        return topViewController();
    // Follows the chain of presentations to the last one, since a presented screen can present
    // another.
    while (vc->presentedViewController())
        vc = vc->presentedViewController();
    return vc;
}

Rect NavigationController::contentFrame() const {
    // Until the view exists a screen of 320 by 568 is assumed. With an opaque visible bar the
    // content is then at y 64 with height 504; with a hidden or translucent bar it fills the whole
    // area.
    const Rect b = isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds()
                                  : Rect{0, 0, 320, 568};
    const double top = (m_barHidden || m_bar->isTranslucent()) ? 0 : NavigationBar::kHeight;
    return {0, top, b.width, b.height - top};
}

void NavigationController::layoutTop() {
    // Tests both views first, so a layout request does not touch a view that is not loaded yet.
    if (auto* top = topViewController(); top && isViewLoaded() && top->isViewLoaded())
        top->view()->setFrame(contentFrame());
}

void NavigationController::updateBar() {
    auto* top = topViewController();
    if (!top) {
        m_bar->showItem(nullptr, std::nullopt, {});
        return;
    }
    std::optional<std::string> backTitle;
    // The root gets no back title and so no back button. Above it the previous screen's back title
    // is preferred, then its title, then a fixed word.
    if (m_stack.size() > 1) {
        auto& previous = m_stack[m_stack.size() - 2];
        const NavigationItem& item = previous->navigationItem();
        backTitle = !item.backTitle().empty() ? item.backTitle()
                    : !item.title().empty()   ? item.title()
                                              : std::string("返回");
    }
    // Still empty when the constructor pushes the root, which does no harm because the root has no
    // back button to run the action.
    std::weak_ptr<ViewController> weak = weak_from_this();
    m_bar->showItem(&top->navigationItem(), backTitle, [weak] {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->popViewControllerAnimated(true);
    });
}

void NavigationController::finishTransition() {
    // Emptied before the loop, so a completion that clears m_moving cannot disturb the iteration.
    auto moving = std::move(m_moving);
    for (auto& v : moving)
        v->removeAllAnimations();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller,
                                              bool animated) {
    if (!controller || controller.get() == this ||
        std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end())
        return;
    finishTransition();
    // Leaves its former parent before joining this stack.
    controller->removeFromParentViewController();
    std::shared_ptr<ViewController> from = m_stack.empty() ? nullptr : m_stack.back();
    m_stack.push_back(controller);
    controller->setParent(this);
    transition(from, controller, animated, true, {});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    if (m_stack.size() < 2)
        return nullptr;
    finishTransition();
    auto from = m_stack.back();
    m_stack.pop_back();
    transition(from, m_stack.back(), animated, false, {from});
    return from;
}

std::shared_ptr<ViewController>
NavigationController::popViewController(const ViewController& controller, bool animated) {
    const auto it = std::find_if(m_stack.begin(), m_stack.end(),
                                 [&](const auto& vc) { return vc.get() == &controller; });
    // The root stays put here, as in popViewControllerAnimated.
    if (it == m_stack.end() || it == m_stack.begin())
        return nullptr;
    if (it + 1 == m_stack.end())
        return popViewControllerAnimated(animated);
    // Covered by others: it leaves from under them, and they stay.
    auto popped = *it;
    // With A, B, C on the stack, taking out B leaves A, C. The top is unchanged, so transition
    // moves no view; it renews the bar, where C's back title now comes from A, and clears B's
    // parent.
    auto rest = m_stack;
    rest.erase(rest.begin() + (it - m_stack.begin()));
    setViewControllers(std::move(rest), false);
    return popped;
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const ViewController* controller, bool animated) {
    auto it = std::find_if(m_stack.begin(), m_stack.end(),
                           [&](const auto& vc) { return vc.get() == controller; });
    if (it == m_stack.end() || it + 1 == m_stack.end())
        return {};
    finishTransition();
    // Copied before the erase and returned bottom first: from A, B, C, D back to B gives C, D.
    // Only D slides away; C is dropped without being shown.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
    auto from = m_stack.back();
    m_stack.erase(it + 1, m_stack.end());
    transition(from, m_stack.back(), animated, false, popped);
    return popped;
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (m_stack.empty())
        return {};
    return popToViewController(m_stack.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> list,
                                              bool animated) {
    finishTransition();
    std::erase(list, nullptr);
    std::shared_ptr<ViewController> from = m_stack.empty() ? nullptr : m_stack.back();
    std::vector<std::shared_ptr<ViewController>> released;
    // Screens in both lists keep their parent; only those missing from the new list are let go.
    for (auto& old : m_stack)
        if (std::find(list.begin(), list.end(), old) == list.end())
            released.push_back(old);
    m_stack = std::move(list);
    for (auto& vc : m_stack)
        if (vc->m_parent != this)
            vc->setParent(this);
    std::shared_ptr<ViewController> to = m_stack.empty() ? nullptr : m_stack.back();
    // Passes forward as true, so an animated replacement looks like a push even when the new list
    // is shorter.
    if (to)
        transition(from, to, animated, true, released);
    else if (from && from->isViewLoaded())
        from->view()->removeFromSuperview();
}

void NavigationController::transition(std::shared_ptr<ViewController> from,
                                      std::shared_ptr<ViewController> to, bool animated,
                                      bool forward,
                                      std::vector<std::shared_ptr<ViewController>> released) {
    updateBar();
    // With no view, or with the same screen on top, there is nothing to move or announce. The
    // parent test skips a screen that has since joined another parent.
    if (!isViewLoaded() || from == to) {
        for (auto& r : released)
            if (r->m_parent == this)
                r->setParent(nullptr);
        for (auto& r : released)
            detail::releaseLater(r);
        return;
    }
    // Read once and captured by finish, so the begin and end appearance calls stay paired even if
    // visibility changes during the slide.
    const bool onScreen = isVisibleState();
    auto& toView = to->view();
    toView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    toView->setFrame(contentFrame());
    toView->setHidden(false);
    // A pushed screen slides in over the old one; on a pop the new screen goes underneath and is
    // uncovered as the old one leaves.
    if (forward || !from || !from->isViewLoaded())
        view()->insertSubviewBelow(toView, m_bar.get());
    else
        view()->insertSubviewBelow(toView, from->view().get());
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    // The appearing screen may have shown or hidden the bar in viewWillAppear.
    const Rect target = contentFrame();
    toView->setFrame(target);
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    // Runs at once or when the animation ends. It owns both screens until then but holds the
    // controller weakly, so the appearance calls are completed even if the controller has gone.
    auto finish = [weakSelf, from, to, onScreen, target, released](bool) {
        auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
        if (from && from->isViewLoaded() && from != to) {
            from->view()->removeFromSuperview();
            // The slide left this view shifted sideways; putting it back lets the screen be shown
            // again from a normal position.
            from->view()->setFrame(target);
        }
        if (onScreen) {
            if (from)
                from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        for (auto& r : released)
            if (self && r->m_parent == self.get())
                r->setParent(nullptr);
        for (auto& r : released)
            detail::releaseLater(r);
    };
    if (!animated || !from || !from->isViewLoaded()) {
        finish(true);
        return;
    }
    const double w = target.width;
    auto& fromView = from->view();
    // The covered screen travels only 30 percent of the width. At width 320 a push brings the new
    // view from 320 to 0 and moves the old one to -96; a pop brings the new view from -96 and
    // sends the old one to 320.
    toView->setFrame({forward ? w : -w * 0.3, target.y, target.width, target.height});
    m_moving = {toView, fromView};
    View::animate(
        kTransitionDuration,
        [&] {
            toView->setFrame(target);
            fromView->setFrame({forward ? -w * 0.3 : w, target.y, target.width, target.height});
        },
        [weakSelf, finish](bool finished) {
            // Cleared before finish, whose appearance calls may start another transition that
            // fills m_moving again.
            if (auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock()))
                self->m_moving.clear();
            finish(finished);
        });
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    m_bar->setHidden(hidden);
    // Only the content's frame is animated; the bar itself has already appeared or vanished.
    if (animated)
        View::animate(0.2, [this] { layoutTop(); });
    else
        layoutTop();
}

} // namespace platform
