/*
 * Creates one picture lazily and afterwards changes only its visibility and stacking, so later
 * calls to place keep the size and retry action of the first.
 */
#include "Oscava/entry/RetryImage.h"

#include "Oscava/entry/FaildImage.h"

namespace oscava {

void RetryImage::place(platform::View& view, double width, double height,
                       std::function<void()> retry, bool show) {
    if (!m_image) {
        m_image = FaildImage::initWith(width, height, std::move(retry));
        view.addSubview(m_image);
    }
    view.bringSubviewToFront(m_image.get());
    m_image->setHidden(!show);
}

void RetryImage::hide() {
    if (m_image)
        m_image->setHidden(true);
}

bool RetryImage::isShown() const {
    return m_image && !m_image->isHidden();
}

} // namespace oscava
