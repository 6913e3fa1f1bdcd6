#include "platform/ui/Window.h"

#include "platform/ui/internal/ViewWidget.h"

#include <algorithm>

namespace platform {
namespace {
Window*& keyWindowPointer() {
    static Window* window = nullptr;
    return window;
}
} // namespace

Window::Window(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::blackColor());
    widget()->setFixedSize(int(frame.width), int(frame.height));
    widget()->setWindowTitle(QStringLiteral("i岚医"));
    setName("window");
}

Window::~Window() {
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
    if (!wasVisible && m_root) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == m_root)
        return;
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
    if ((f.width > f.height) == landscape)
        return;
    setFrame({f.x, f.y, f.height, f.width});
    widget()->setFixedSize(int(f.height), int(f.width));
}

ViewController* Window::topScreen() const {
    ViewController* vc = m_root.get();
    while (vc && vc->presentedViewController())
        vc = vc->presentedViewController();
    return vc;
}

void Window::addPresentedView(std::shared_ptr<View> view) {
    std::erase_if(m_overlays, [](const auto& w) { return w.expired(); });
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
    m_overlays.push_back(view);
    addSubview(std::move(view));
}

Image Window::screenshot() const {
    return snapshot();
}

} // namespace platform
