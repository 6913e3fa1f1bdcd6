/*
 * Makes a centred notice and switches it on and off. The caller owns the label pointer, which
 * showIf fills on first showing and reuses afterwards.
 */
#include "Oscava/entry/NoticeLabel.h"

namespace oscava {

std::shared_ptr<platform::Label> NoticeLabel::make(const platform::Rect& frame,
                                                   const std::string& text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setName("noticeLabel");
    label->setText(text);
    label->setTextAlignment(platform::TextAlignment::Center);
    // Zero means no limit on the number of lines.
    label->setNumberOfLines(0);
    return label;
}

void NoticeLabel::showIf(bool shown, platform::View& parent,
                         std::shared_ptr<platform::Label>& label, double top,
                         const std::string& text) {
    if (!shown) {
        if (label)
            label->setHidden(true);
        return;
    }
    if (!label) {
        // With a top of 66 in a parent 480 high, the label is 414 high. Frame and text are fixed
        // here; later calls only unhide the label.
        const auto bounds = parent.bounds();
        label = make({0, top, bounds.width, bounds.height - top}, text);
        parent.addSubview(label);
    }
    label->setHidden(false);
}

} // namespace oscava
