/*
 * Draws a fixed-size waiting box whose spinner starts turning as soon as the box is built. The
 * constructor calls setAlertFrame(), which places the box and creates its spinner and label;
 * calling it again centres the box anew. The message is kept apart from the label, so it survives
 * the label's replacement.
 */
#include "Oscava/standalone/MyAlertView.h"

#include "platform/ui/Window.h"

namespace oscava {
namespace {
constexpr double kWidth = 200;
constexpr double kHeight = 150;
} // namespace

MyAlertView::MyAlertView() {
    setBackgroundColor(platform::Color(0, 0, 0, 0.8));
    setCornerRadius(8);
    setAlertFrame({});
}

void MyAlertView::setMMessageStr(std::string message) {
    m_mMessageStr = std::move(message);
    if (m_label)
        m_label->setText(m_mMessageStr);
}

// A new frame replaces the spinner and the label instead of adding more.
void MyAlertView::setAlertFrame(const platform::Rect&) {
    const auto* window = platform::Window::keyWindow();
    // Without a key window a 320 x 568 screen is assumed, which puts the box at 60, 209.
    const auto screen = window ? window->bounds() : platform::Rect{0, 0, 320, 568};
    setFrame({(screen.width - kWidth) / 2, (screen.height - kHeight) / 2, kWidth, kHeight});
    if (m_spinner)
        m_spinner->removeFromSuperview();
    if (m_label)
        m_label->removeFromSuperview();
    m_spinner = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::WhiteLarge);
    m_spinner->setFrame({(kWidth - 25) / 2, (kHeight - 25) / 2, 25, 25});
    m_spinner->setHidesWhenStopped(true);
    m_spinner->startAnimating();
    addSubview(m_spinner);
    // The label starts at 100, 12.5 below the spinner, which ends at 87.5.
    m_label = std::make_shared<platform::Label>(platform::Rect{0, (kHeight + 50) / 2, kWidth, 30});
    m_label->setText(m_mMessageStr);
    m_label->setTextAlignment(platform::TextAlignment::Center);
    m_label->setTextColor(platform::Color(1, 1, 1, 0.6));
    m_label->setBackgroundColor(platform::Color::clearColor());
    addSubview(m_label);
}

} // namespace oscava
