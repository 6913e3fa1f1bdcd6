/*
 * Builds a row of equal buttons and keeps their selected look in step with one index. A tap goes
 * through select() first and then to the handler, while a direct select() call changes only the
 * look, so owners can call it from their handler.
 */
#include "app/teaching/ButtonStrip.h"

namespace {
const platform::Color kTeal = platform::Color::fromRGB(32, 150, 174);
}

ButtonStrip::ButtonStrip(const platform::Rect& frame, const std::vector<Item>& items,
                         ChooseHandler onChoose) {
    m_view = std::make_shared<platform::View>(frame);
    m_view->setBackgroundColor(platform::Color::whiteColor());
    // Two items on a width of 320 give 160 each, the second starting at 160. No items give no
    // buttons, and the division is skipped.
    const double width = items.empty() ? 0 : frame.width / static_cast<double>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect{width * static_cast<double>(i), 0, width, frame.height});
        button->setName(items[i].name);
        button->setTitle(items[i].title);
        button->setTitleFont(platform::Font::systemFont(15));
        button->setTitleColor(platform::Color::darkGrayColor());
        button->setTitleColor(platform::Color::whiteColor(), platform::StateSelected);
        // Selected and pressed together is a state of its own, so it gets its own entry to keep
        // the title white on teal.
        button->setTitleColor(platform::Color::whiteColor(),
                              platform::StateSelected | platform::StateHighlighted);
        button->setBorder(0.5, kTeal);
        const int index = static_cast<int>(i);
        // The button holds a bare pointer to the strip, so the owner must keep the strip as long
        // as its view can be tapped.
        button->addAction(platform::ControlEvent::TouchUpInside, [this, index, onChoose] {
            // Selecting first lets the handler already see the new selectedIndex().
            select(index);
            if (onChoose)
                onChoose(index);
        });
        m_view->addSubview(button);
        m_buttons.push_back(std::move(button));
    }
}

// An index outside the row leaves every button unselected.
void ButtonStrip::select(int index) {
    m_selected = index;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const bool selected = static_cast<int>(i) == index;
        m_buttons[i]->setSelected(selected);
        m_buttons[i]->setBackgroundColor(selected ? kTeal : platform::Color::whiteColor());
    }
}
