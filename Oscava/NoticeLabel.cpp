/*
 * Makes a centred notice label and leaves adding it to a view to the caller.
 */
#include "Oscava/NoticeLabel.h"

namespace oscava {

std::shared_ptr<platform::Label> NoticeLabel::make(const platform::Rect& frame,
                                                   const std::string& text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setName("noticeLabel");
    label->setText(text);
    label->setTextAlignment(platform::TextAlignment::Center);
    // As in UIKit, 0 sets no line limit.
    label->setNumberOfLines(0);
    return label;
}

} // namespace oscava
