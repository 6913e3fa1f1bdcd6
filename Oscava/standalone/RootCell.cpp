/*
 * Places three buttons in a row and a centred label beneath each, all computed from the width
 * passed in.
 */
#include "Oscava/standalone/RootCell.h"

namespace oscava {

RootCell::RootCell(const std::string& reuseIdentifier, double width)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    constexpr double kSide = 77;
    // Four gaps share what the buttons leave: at 320 that is (320 - 231) / 4 = 22.25. A width
    // under 231 makes the gap negative and the buttons overlap.
    const double gap = (width - 3 * kSide) / 4;
    // Pointers to the members let one loop fill the separately named fields.
    std::shared_ptr<platform::Button>* buttons[] = {&m_mButton, &m_mButton2, &m_mButton3};
    std::shared_ptr<platform::Label>* labels[] = {&m_mLabel, &m_mLabel2, &m_mLabel3};
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect{gap + i * (kSide + gap), 11.5, kSide, kSide});
        contentView()->addSubview(button);
        *buttons[i] = button;
        // A label reaches half a gap past its button on both sides, so they share a centre: 60.75
        // for the first at 320.
        auto label = std::make_shared<platform::Label>(
            platform::Rect{gap / 2 + i * (gap + kSide), 90, gap + kSide, 20});
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setFont(platform::Font::systemFont(16));
        label->setBackgroundColor(platform::Color::clearColor());
        contentView()->addSubview(label);
        *labels[i] = label;
    }
}

} // namespace oscava
