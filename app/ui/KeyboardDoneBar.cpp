/*
 * Builds a bar with one button at its right end and adds it, hidden, to the host; the form then
 * calls place whenever editing starts or stops.
 */
#include "app/ui/KeyboardDoneBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

// The host is kept by reference, so it must outlive this object.
KeyboardDoneBar::KeyboardDoneBar(platform::View& host, std::function<void()> done) : m_host(host) {
    const double width = host.bounds().width;
    m_bar = std::make_shared<platform::View>(platform::Rect{0, 0, width, kHeight});
    m_bar->setName("keyboardBar");
    m_bar->setBackgroundColor(platform::Color::fromRGB(240, 240, 240));
    auto button = std::make_shared<platform::Button>(platform::Rect{width - 60, 0, 60, kHeight});
    button->setName("dismissKeyBoard");
    button->setTitle("完成");
    button->setTitleColor(platform::Color::fromRGB(40, 120, 220));
    button->addAction(platform::ControlEvent::TouchUpInside, std::move(done));
    m_bar->addSubview(button);
    host.addSubview(m_bar);
    place(false);
}

void KeyboardDoneBar::place(bool editing) {
    const auto bounds = m_host.bounds();
    // Measured afresh on each call: in a host 568 points high the bar's top is at 538.
    m_bar->setFrame({0, bounds.height - kHeight, bounds.width, kHeight});
    m_bar->setHidden(!editing);
    m_host.bringSubviewToFront(m_bar.get());
}
