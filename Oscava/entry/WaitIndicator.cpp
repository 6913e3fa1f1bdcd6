/*
 * Blocks a screen with a progress box during a request. Each show needs a later hide to give
 * touches back; the screen is held weakly, so a hide after its end only deals with the box.
 */
#include "Oscava/entry/WaitIndicator.h"

namespace oscava {

void WaitIndicator::show(platform::View& screen, const std::string& text) {
    if (!m_hud) {
        m_hud = platform::ProgressHUD::forView(screen);
        m_hud->setName("waitIndicator");
        screen.addSubview(m_hud);
    }
    m_screen = screen.shared_from_this();
    m_hud->setLabelText(text);
    screen.bringSubviewToFront(m_hud.get());
    screen.setUserInteractionEnabled(false);
    m_hud->show(false);
}

void WaitIndicator::hide() {
    if (m_hud)
        m_hud->hide(false);
    if (auto screen = m_screen.lock())
        screen->setUserInteractionEnabled(true);
}

bool WaitIndicator::isShown() const {
    return m_hud && m_hud->isShowing();
}

} // namespace oscava
