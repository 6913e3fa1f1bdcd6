/*
 * Runs the top-level window: it swaps root screens, stacks presented views and overlays, and holds
 * work back until something has been drawn. The root view lies at the bottom, presented views go
 * above it and overlays stay on top. Showing the window or changing its root drives the screens'
 * appearance calls, which come in begin and end pairs. One process-wide pointer names the key
 * window, set by makeKeyAndVisible() and cleared when that window is destroyed.
 */
#include "platform/ui/Window.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <utility>

namespace platform {

// Holds the work that waits for the first frame and hands it to the run loop once a widget of
// the window is painted (the window's own widget may be covered wholly by its children): posted,
// it runs after the whole frame is drawn, in the order it came.
class Window::FirstFrameWatch final : public QObject {
public:
    explicit FirstFrameWatch(QWidget& widget) : m_widget(widget) {
        // Installed on the application, as a filter on the window's widget alone would not see its
        // children's paint events.
        QCoreApplication::instance()->installEventFilter(this);
    }

    void add(std::function<void()> fn) {
        if (m_drawn)
            RunLoop::post(std::move(fn));
        else
            m_waiting.push_back(std::move(fn));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_drawn && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_widget) {
            // Set before posting, so work added from now on is posted behind the waiting list and
            // the order holds. The list moves into the closure, which therefore needs nothing from
            // this object.
            m_drawn = true;
            QCoreApplication::instance()->removeEventFilter(this);
            RunLoop::post([waiting = std::exchange(m_waiting, {})] {
                Log::debug(kFirstFrameDrawn);
                for (const auto& fn : waiting)
                    fn();
            });
        }
        // False lets the event travel on; the filter only watches.
        return false;
    }

private:
    QWidget& m_widget;
    bool m_drawn = false;
    std::vector<std::function<void()>> m_waiting;
};

namespace {
Window*& keyWindowPointer() {
    static Window* window = nullptr;
    return window;
}
} // namespace

Window::Window(const Rect& frame)
    : View(frame), m_firstFrame(std::make_unique<FirstFrameWatch>(*widget())) {
    setBackgroundColor(Color::blackColor());
    widget()->setFixedSize(int(frame.width), int(frame.height));
    widget()->setWindowTitle(QStringLiteral("i岚医"));
    setName("window");
}

Window::~Window() {
    // Another window may have become key since; its pointer must stay.
    if (keyWindowPointer() == this)
        keyWindowPointer() = nullptr;
}

Window* Window::keyWindow() {
    return keyWindowPointer();
}

bool Window::isVisible() const {
    return widget() && widget()->isVisible();
}

void Window::makeKeyAndVisible() {
    keyWindowPointer() = this;
    const bool wasVisible = isVisible();
    widget()->show();
    // Only a change from hidden to shown makes the root appear, so a repeated call does not send
    // the appearance calls again.
    if (!wasVisible && m_root) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == m_root)
        return;
    // Keeps the old screen alive past the assignment to m_root, because its transition is ended
    // only after the new view is in place.
    auto old = m_root;
    const bool onScreen = isVisible();
    if (old && onScreen)
        old->beginAppearanceTransition(false, false);
    if (old && old->isViewLoaded())
        old->view()->removeFromSuperview();
    m_root = std::move(controller);
    if (m_root) {
        auto& v = m_root->view();
        v->setFrame(bounds());
        v->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        // Index 0 puts the new root beneath presented views and overlays that are already there.
        insertSubview(v, 0);
        if (onScreen)
            m_root->beginAppearanceTransition(true, false);
    }
    if (old && onScreen)
        old->endAppearanceTransition();
    if (m_root && onScreen)
        m_root->endAppearanceTransition();
}

void Window::setLandscape(bool landscape) {
    const Rect f = frame();
    // Acts only when the orientation differs: 375 x 667 asked for landscape becomes 667 x 375, and
    // asking again changes nothing.
    if ((f.width > f.height) == landscape)
        return;
    setFrame({f.x, f.y, f.height, f.width});
    widget()->setFixedSize(int(f.height), int(f.width));
}

ViewController* Window::topScreen() const {
    // Follows the chain of presented screens to its end: if the root presents A and A presents B,
    // the result is B. Without a root it is nullptr.
    ViewController* vc = m_root.get();
    while (vc && vc->presentedViewController())
        vc = vc->presentedViewController();
    return vc;
}

void Window::addPresentedView(std::shared_ptr<View> view) {
    std::erase_if(m_overlays, [](const auto& w) { return w.expired(); });
    // Finds the lowest overlay and inserts just beneath it: with root, overlay, overlay the index
    // is 1. With no overlay it stays at the end, on top of everything.
    std::size_t index = subviews().size();
    for (std::size_t i = 0; i < subviews().size(); ++i) {
        const bool isOverlay =
            std::any_of(m_overlays.begin(), m_overlays.end(),
                        [&](const auto& w) { return w.lock() == subviews()[i]; });
        if (isOverlay) {
            index = i;
            break;
        }
    }
    insertSubview(std::move(view), index);
}

void Window::addOverlay(std::shared_ptr<View> view) {
    if (!view)
        return;
    // Recorded before the move below empties the pointer. The list holds weak references, so it
    // does not keep a removed overlay alive.
    m_overlays.push_back(view);
    addSubview(std::move(view));
}

Image Window::screenshot() const {
    return snapshot();
}

void Window::afterFirstFrame(std::function<void()> fn) {
    m_firstFrame->add(std::move(fn));
}

void Window::afterFirstFrame(const View& view, std::function<void()> fn) {
    // A view outside a window has no frame to wait for, so its work goes straight to the run loop,
    // still not within this call.
    if (Window* window = view.window())
        window->afterFirstFrame(std::move(fn));
    else
        RunLoop::post(std::move(fn));
}

} // namespace platform
