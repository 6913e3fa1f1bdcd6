#pragma once

#include "platform/ui/Button.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Buttons side by side of equal width, exactly one of them selected: the campuses, the parts of
// the day, the meeting tabs.
class ButtonStrip final {
public:
    struct Item {
        std::string name;
        std::string title;
    };
    using ChooseHandler = std::function<void(int index)>;

    ButtonStrip(const platform::Rect& frame, const std::vector<Item>& items,
                ChooseHandler onChoose);

    const std::shared_ptr<platform::View>& view() const { return m_view; }
    // Selects the button and unselects the others; the handler is not called.
    void select(int index);
    int selectedIndex() const { return m_selected; }
    const std::shared_ptr<platform::Button>& button(int index) const { return m_buttons.at(index); }

private:
    std::shared_ptr<platform::View> m_view;
    std::vector<std::shared_ptr<platform::Button>> m_buttons;
    int m_selected = -1;
};
