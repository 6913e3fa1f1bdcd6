/*
 * Shows views as popups over a darkening mask and takes them down again, in one of two animation
 * styles. Each popup is a ViewInfo on one stack for the whole process; showView fills and pushes
 * it, and showTV or showPopping then animates the top entry. The hide methods and a tap on the
 * mask meet in maskViewTouch, which picks the animation by the style stored in the top entry.
 * removeMaskViewAndDisplay drops the entry once the hide animation has ended and the hide block
 * has run.
 */
#include "app/ui/ViewAnimation.h"

#include "platform/Application.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace {
// The scale at which a popup appears and vanishes: 300 points shrink to 2.1.
constexpr double kDot = 0.007;

bool isKnownType(std::int32_t type) {
    return type == ViewAnimation::TV || type == ViewAnimation::Popping;
}

// Runs the block of a finished animation, when there is one.
void runBlock(const std::function<void(bool)>& block, bool finished) {
    if (block)
        block(finished);
}
} // namespace

std::vector<std::shared_ptr<ViewInfo>>& ViewAnimation::infoStack() {
    // Shared by all screens, so popups of different controllers lie in one order and hiding
    // concerns the newest.
    static std::vector<std::shared_ptr<ViewInfo>> stack;
    return stack;
}

const std::vector<std::shared_ptr<ViewInfo>>& ViewAnimation::stack() {
    return infoStack();
}

std::shared_ptr<ViewInfo> ViewAnimation::top() {
    auto& stack = infoStack();
    return stack.empty() ? nullptr : stack.back();
}

platform::ApplicationDelegate* ViewAnimation::getAppDelegate() {
    return platform::Application::shared().delegate();
}

platform::View* ViewAnimation::getTopView(platform::ViewController& currentVC) {
    return currentVC.view().get();
}

void ViewAnimation::setTopMaskViewCanTouch(bool canTouch) {
    auto info = top();
    if (!info || !info->maskView())
        return;
    // Old handlers go first, as showView has already added one; a call with true thus leaves a
    // single handler and a tap starts one hide.
    info->maskView()->removeActions(platform::ControlEvent::TouchUpInside);
    if (canTouch)
        info->maskView()->addAction(platform::ControlEvent::TouchUpInside, [] { maskViewTouch(); });
}

void ViewAnimation::showView(const std::shared_ptr<platform::View>& view, std::int32_t animateType,
                             const platform::Rect& finalRect, platform::ViewController& currentVC,
                             std::function<void(bool)> completion) {
    // Unknown types are refused because maskViewTouch has a hide animation only for the two known
    // ones, so such a popup would stay on screen.
    if (!view || !isKnownType(animateType))
        return;
    platform::View* host = getTopView(currentVC);
    if (!host)
        return;
    auto info = std::make_shared<ViewInfo>();
    info->setDisplayView(view);
    info->setAType(animateType);
    info->setDisplayRect(finalRect);

    auto mask = std::make_shared<platform::Control>(host->bounds());
    mask->setName("popupMask");
    mask->setBackgroundColor(platform::Color::blackColor());
    mask->setAlpha(0);
    mask->addAction(platform::ControlEvent::TouchUpInside, [] { maskViewTouch(); });
    host->addSubview(mask);
    host->bringSubviewToFront(mask.get());
    info->setMaskView(mask);

    info->setShowBlock(std::move(completion));
    // The entry must be complete and on the stack before the animation starts, since
    // placeTopForShow takes the view, mask and rectangle from the top.
    infoStack().push_back(info);
    if (animateType == Popping)
        showPopping(currentVC);
    else
        showTV(currentVC);
}

void ViewAnimation::showView(const std::shared_ptr<platform::View>& view, std::int32_t animateType,
                             const platform::Rect& finalRect, platform::ViewController& currentVC) {
    showView(view, animateType, finalRect, currentVC, {});
}

void ViewAnimation::hideViewByCompletion(std::function<void(bool)> completion) {
    // An empty completion leaves an earlier hide block in place. With no popup on the stack the
    // completion is dropped without being called.
    if (auto info = top(); info && completion)
        info->setHideBlock(std::move(completion));
    maskViewTouch();
}

void ViewAnimation::hideViewByType(std::int32_t type, std::function<void(bool)> completion) {
    if (auto info = top()) {
        // Storing the type is enough to change the way the popup leaves, as maskViewTouch reads it
        // next. An unknown type keeps the style used so far.
        if (isKnownType(type))
            info->setAType(type);
        if (completion)
            info->setHideBlock(std::move(completion));
    }
    maskViewTouch();
}

void ViewAnimation::hideView() {
    hideViewByCompletion({});
}

void ViewAnimation::hideViewByType(std::int32_t type) {
    hideViewByType(type, {});
}

void ViewAnimation::maskViewTouch() {
    auto info = top();
    if (!info)
        return;
    if (info->aType() == Popping)
        hidePopping();
    else if (info->aType() == TV)
        hideTV();
}

void ViewAnimation::removeMaskViewAndDisplay(const std::shared_ptr<ViewInfo>& info) {
    if (!info)
        return;
    // The hide animations leave the view scaled to a dot; the reset gives it back to its owner at
    // full size.
    if (isKnownType(info->aType()) && info->displayView())
        info->displayView()->resetTransform();
    if (info->displayView())
        info->displayView()->removeFromSuperview();
    if (info->maskView())
        info->maskView()->removeFromSuperview();
    // Removes this very entry and not simply the last one, as another popup may have been pushed
    // during the animation. Callers pass a pointer of their own, not a reference to an element of
    // the stack, which the erase would shift.
    std::erase(infoStack(), info);
}

std::shared_ptr<ViewInfo> ViewAnimation::placeTopForShow(platform::ViewController& currentVC) {
    auto info = top();
    platform::View* host = getTopView(currentVC);
    if (!info || !host)
        return nullptr;
    const auto& view = info->displayView();
    // The frame is set before the shrink, so that the rectangle describes the view at full size.
    view->setFrame(info->displayRect());
    // Above its own mask, so the view isn't darkened and touches on it don't count as taps on the
    // mask.
    host->insertSubviewAbove(view, info->maskView().get());
    view->setTransformScale(kDot, kDot);
    return info;
}

// Opens in two stages: the dot widens to a thin line of full width in 0.2 seconds, then the line
// grows to full height in 0.3.
void ViewAnimation::showTV(platform::ViewController& currentVC) {
    auto info = placeTopForShow(currentVC);
    if (!info)
        return;
    platform::View* view = info->displayView().get();
    platform::View* mask = info->maskView().get();
    platform::View::animate(
        0.2,
        [view, mask] {
            mask->setAlpha(0.1);
            view->setTransformScale(1, kDot);
        },
        [info, view, mask](bool) {
            // The second stage starts whether or not the first ran to its end; the show block gets
            // the flag of the last stage only. Each completion holds info, so the entry lives
            // until then even if it leaves the stack.
            platform::View::animate(
                0.3,
                [view, mask] {
                    mask->setAlpha(0.2);
                    view->setTransformScale(1, 1);
                },
                [info](bool finished) { runBlock(info->showBlock(), finished); });
        });
}

void ViewAnimation::showPopping(platform::ViewController& currentVC) {
    auto info = placeTopForShow(currentVC);
    if (!info)
        return;
    platform::View* view = info->displayView().get();
    platform::View* mask = info->maskView().get();
    platform::View::animate(
        0.3,
        [view, mask] {
            mask->setAlpha(0.2);
            view->setTransformScale(1.05, 1.05);
        },
        [info, view](bool) {
            platform::View::animate(
                0.2, [view] { view->setTransformScale(0.95, 0.95); },
                [info, view](bool) {
                    platform::View::animate(
                        0.2, [view] { view->setTransformScale(1, 1); },
                        [info](bool finished) { runBlock(info->showBlock(), finished); });
                });
        });
}

// Runs the stages of showTV backwards: flat line first, then dot. The mask keeps its darkness
// during the first stage and fades in the second.
void ViewAnimation::hideTV() {
    // Taken once and carried through both stages, so the clean-up concerns this popup even if
    // another comes on top meanwhile.
    auto info = top();
    if (!info)
        return;
    platform::View* view = info->displayView().get();
    platform::View* mask = info->maskView().get();
    platform::View::animate(
        0.2, [view] { view->setTransformScale(1, kDot); },
        [info, view, mask](bool) {
            platform::View::animate(
                0.3,
                [view, mask] {
                    view->setTransformScale(kDot, kDot);
                    mask->setAlpha(0);
                },
                [info](bool finished) {
                    // The block runs before the removal, so the popup is still on the stack and in
                    // its host during it; a popup shown from the block goes on top of this one.
                    runBlock(info->hideBlock(), finished);
                    removeMaskViewAndDisplay(info);
                });
        });
}

// Leaves in a single step, without the bounce of showPopping; block and removal follow in the same
// order as in hideTV.
void ViewAnimation::hidePopping() {
    auto info = top();
    if (!info)
        return;
    platform::View* view = info->displayView().get();
    platform::View* mask = info->maskView().get();
    platform::View::animate(
        0.3,
        [view, mask] {
            mask->setAlpha(0);
            view->setTransformScale(kDot, kDot);
        },
        [info](bool finished) {
            runBlock(info->hideBlock(), finished);
            removeMaskViewAndDisplay(info);
        });
}
