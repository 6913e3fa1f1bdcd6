#pragma once

#include "platform/ui/ScrollView.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
}

// The row of category tabs over a list: up to three share the 304-point strip, from four on each
// is 76 points wide and the strip scrolls. One tab is chosen at a time (the first at the start).
// Only the tabs within a strip's width of what shows exist as buttons, so a list of categories
// of any length costs what shows.
class TypeTabStrip final : public platform::ScrollViewDelegate {
public:
    struct Tab {
        std::string title;
        int tag = 0;
    };
    static constexpr double kWidth = 304;
    static constexpr double kWideTabWidth = 76;

    // Takes over the scroll view's content and delegate; chosen(index) follows a tap on a tab.
    TypeTabStrip(std::shared_ptr<platform::ScrollView> scrollView, std::vector<Tab> tabs,
                 std::function<void(std::size_t)> chosen);
    ~TypeTabStrip() override;
    TypeTabStrip(const TypeTabStrip&) = delete;
    TypeTabStrip& operator=(const TypeTabStrip&) = delete;

    std::size_t selectedIndex() const { return m_selected; }

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

private:
    double tabWidth() const;
    void tile();
    void tapped(const platform::Button& button);
    std::shared_ptr<platform::Button> makeButton();

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::vector<Tab> m_tabs;
    std::function<void(std::size_t)> m_chosen;
    std::size_t m_selected = 0;
    std::map<std::size_t, std::shared_ptr<platform::Button>> m_shown;
    std::vector<std::shared_ptr<platform::Button>> m_spare;
};
