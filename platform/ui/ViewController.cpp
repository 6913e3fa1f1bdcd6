/*
 * Loads a controller's view on first use, links controllers into a parent/child tree, tracks their
 * appearance state, and presents one controller modally over another. Parents and presenters own
 * the controllers below them, while the links back up are raw pointers that have to be cleared by
 * hand. Appearance changes come in begin/end pairs passed down to the children on screen, with the
 * end call sent once any animation is over. Presenting and dismissing build on this: they relink
 * the controllers, begin the transitions, slide the view, then end the transitions in a shared
 * finish step.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/Deferred.h"

#include <algorithm>
#include <atomic>

namespace platform {
namespace {
constexpr double kModalDuration = 0.35;
std::atomic<std::uint64_t> g_appearancesBegun{0};
} // namespace

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // Children and the presented controller are shared and may outlive this one, so their raw back
    // pointers are cleared here.
    for (auto& child : m_children)
        child->m_parent = nullptr;
    if (m_presented)
        m_presented->m_presenting = nullptr;
}

// An override of loadView() must set the view before calling view(), or it recurses, because
// m_view is still null.
const std::shared_ptr<View>& ViewController::view() {
    if (!m_view) {
        auto keep = weak_from_this().lock();
        loadView();
        // An override may leave the view unset; the qualified call then runs the default, so
        // viewDidLoad() finds a view.
        if (!m_view)
            ViewController::loadView();
        viewDidLoad();
    }
    return m_view;
}

// A view set before the first view() call skips both loadView() and viewDidLoad(); setting null
// makes the next view() load again.
void ViewController::setView(std::shared_ptr<View> view) {
    m_view = std::move(view);
}

void ViewController::loadView() {
    const Rect frame = Window::keyWindow() ? Window::keyWindow()->bounds() : Rect{0, 0, 320, 568};
    m_view = std::make_shared<View>(frame);
    m_view->setBackgroundColor(Color::whiteColor());
    m_view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

void ViewController::setTitle(const std::string& title) {
    m_title = title;
    m_navigationItem.setTitle(title);
    m_tabBarItem.title = title;
}

NavigationController* ViewController::navigationController() const {
    for (ViewController* p = m_parent; p; p = p->m_parent)
        if (auto* nav = dynamic_cast<NavigationController*>(p))
            return nav;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* p = m_parent; p; p = p->m_parent)
        if (auto* tabs = dynamic_cast<TabBarController*>(p))
            return tabs;
    return nullptr;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    if (!child || child.get() == this)
        return;
    // Adding a child again moves it to the end of the list. The parent callback runs before the
    // child is in m_children.
    child->removeFromParentViewController();
    child->setParent(this);
    m_children.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
    if (!m_parent)
        return;
    // The parent's list may hold the last reference, and setParent() still needs this object after
    // the erase.
    auto keep = shared_from_this();
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const auto& c) { return c.get() == this; }),
                   siblings.end());
    setParent(nullptr);
}

void ViewController::setParent(ViewController* parent) {
    m_parent = parent;
    didMoveToParentViewController(parent);
}

ViewController* ViewController::rootAncestor() {
    ViewController* vc = this;
    while (vc->m_parent)
        vc = vc->m_parent;
    return vc;
}

std::uint64_t ViewController::appearancesBegun() {
    return g_appearancesBegun.load();
}

bool ViewController::isVisibleState() const {
    return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared;
}

// Repeating the current direction does nothing, so callbacks are not doubled. The state changes
// before the callback, and a parent hears before its children.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    auto keep = weak_from_this().lock();
    if (appearing) {
        if (isVisibleState())
            return;
        m_appearance = Appearance::Appearing;
        ++g_appearancesBegun;
        view();
        viewWillAppear(animated);
    } else {
        if (!isVisibleState())
            return;
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    // Kept for endAppearanceTransition(), which takes no animated argument.
    m_pendingAnimated = animated;
    for (ViewController* child : childrenOnScreen())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    auto keep = weak_from_this().lock();
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_pendingAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_pendingAnimated);
    } else {
        // No transition is in progress, so the children are not visited either.
        return;
    }
    for (ViewController* child : childrenOnScreen())
        child->endAppearanceTransition();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller,
                                           bool animated, std::function<void()> completion) {
    // A refused presentation returns without running the completion.
    if (!controller || m_presented || controller->m_presenting || controller->m_parent)
        return;
    // The root's whole view gets covered, even when a child presents. If root R already presents M
    // and R's child A presents N, covered and presenter both become M; had R presented nothing, A
    // would be the presenter and R covered.
    ViewController* covered = rootAncestor();
    while (covered->m_presented)
        covered = covered->m_presented.get();
    ViewController* presenter = covered == rootAncestor() ? this : covered;
    Window* window = Window::keyWindow();
    if (!window)
        return;
    presenter->m_presented = controller;
    controller->m_presenting = presenter;
    const Rect full = window->bounds();
    auto& view = controller->view();
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // With a window 568 points high, an animated view starts at y = 568, just below the window,
    // and slides to 0.
    view->setFrame({0, animated ? full.height : 0, full.width, full.height});
    window->addPresentedView(view);
    const bool onScreen = covered->isVisibleState();
    if (onScreen) {
        covered->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    std::weak_ptr<ViewController> weakCovered = covered->weak_from_this();
    auto finish = [weakCovered, controller, onScreen, completion = std::move(completion)](bool) {
        auto coveredVc = weakCovered.lock();
        // A null m_presenting means the controller was dismissed before its slide ended, so the
        // covered view must stay visible.
        if (coveredVc && coveredVc->m_view && controller->m_presenting)
            coveredVc->m_view->setHidden(true);
        if (onScreen) {
            if (coveredVc)
                coveredVc->endAppearanceTransition();
            controller->endAppearanceTransition();
        }
        if (completion)
            completion();
    };
    if (animated)
        View::animate(
            kModalDuration, [&] { view->setFrame(full); }, finish);
    else
        finish(true);
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    if (!m_presented) {
        // With nothing presented here, the call climbs to the presenter or else the parent, so a
        // presented controller can dismiss itself.
        if (m_presenting)
            m_presenting->dismissViewController(animated, std::move(completion));
        else if (m_parent)
            m_parent->dismissViewController(animated, std::move(completion));
        return;
    }
    auto target = m_presented;
    // Upper layers go first, without animation. With R, M and N stacked, M drops N and is visible
    // again before it disappears itself.
    if (target->m_presented)
        target->dismissViewController(false);
    ViewController* covered = rootAncestor();
    // Shown before the slide starts, so it can be seen behind the departing view.
    if (covered->m_view)
        covered->m_view->setHidden(false);
    const bool onScreen = target->isVisibleState();
    if (onScreen) {
        target->beginAppearanceTransition(false, animated);
        covered->beginAppearanceTransition(true, animated);
    }
    std::weak_ptr<ViewController> weakCovered = covered->weak_from_this();
    auto finish = [weakCovered, target, onScreen, completion = std::move(completion)](bool) {
        if (target->m_view)
            target->m_view->removeFromSuperview();
        if (onScreen) {
            target->endAppearanceTransition();
            if (auto c = weakCovered.lock())
                c->endAppearanceTransition();
        }
        if (completion)
            completion();
        detail::releaseLater(target);
    };
    // Unlinked before finish runs, so the completion can present again from here; target keeps the
    // controller alive meanwhile.
    m_presented.reset();
    target->m_presenting = nullptr;
    if (animated && target->m_view) {
        const Rect f = target->m_view->frame();
        View::animate(
            kModalDuration,
            [&] {
                target->m_view->setFrame({f.x, f.height, f.width, f.height});
            },
            finish);
    } else {
        finish(true);
    }
}

} // namespace platform
