/*
 * Builds activity indicators centred in a view, either handed to the caller already running or
 * kept in the object and reused from one start to the next.
 */
#include "Oscava/entry/Spinner.h"

namespace oscava {
namespace {

std::shared_ptr<platform::ActivityIndicatorView> make(platform::View& view,
                                                      const platform::Color& color) {
    auto aiv = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::Gray);
    aiv->setName("aiv");
    aiv->setColor(color);
    aiv->setCenter(view.bounds().center());
    view.addSubview(aiv);
    return aiv;
}

} // namespace

std::shared_ptr<platform::ActivityIndicatorView> Spinner::addBlack(platform::View& view) {
    auto aiv = make(view, platform::Color::blackColor());
    aiv->startAnimating();
    return aiv;
}

void Spinner::start(platform::View& view) {
    // The view of the first call holds the indicator; later calls do not add it anywhere else.
    if (!m_aiv)
        m_aiv = make(view, platform::Color::grayColor());
    view.bringSubviewToFront(m_aiv.get());
    m_aiv->startAnimating();
}

void Spinner::stop() {
    // Before the first start there is no indicator, so a stop does nothing.
    if (m_aiv)
        m_aiv->stopAnimating();
}

void Spinner::moveTo(platform::Point center) {
    if (m_aiv)
        m_aiv->setCenter(center);
}

bool Spinner::isAnimating() const {
    return m_aiv && m_aiv->isAnimating();
}

} // namespace oscava
