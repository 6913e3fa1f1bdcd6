/*
 * Constructs a button together with a label and an image view that it holds as members without
 * adding them as subviews.
 */
#include "Oscava/entry/OscButton.h"

namespace oscava {

OscButton::OscButton(const platform::Rect& frame) : platform::Button(frame) {
    creatUI();
}

void OscButton::creatUI() {
    m_leftLabel = std::make_shared<platform::Label>();
    m_leftLabel->setTextColor(platform::Color(0.35, 0.38, 0.39));
    m_rightImageView = std::make_shared<platform::ImageView>();
}

} // namespace oscava
