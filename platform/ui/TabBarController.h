#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The platform tab bar: one button per tab, titled by the tab's item.
class TabBar final : public View {
public:
    static constexpr double kHeight = 49;
    explicit TabBar(const Rect& frame = {});
    void setItems(const std::vector<TabBarItem>& items, std::function<void(std::size_t)> onTap);
    void setSelectedIndex(std::size_t index);
    const std::vector<std::shared_ptr<Button>>& buttons() const { return m_buttons; }

protected:
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    std::vector<std::shared_ptr<Button>> m_buttons;
};

// Tabs of screens; the content sits above the tab bar. Its view holds two subviews, the content
// and the tab bar, which the app may move (to put the bar off screen).
class TabBarController : public ViewController {
public:
    TabBarController();
    ~TabBarController() override;

    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_tabs; }
    std::size_t selectedIndex() const { return m_selected; }
    void setSelectedIndex(std::size_t index);
    ViewController* selectedViewController() const;
    const std::shared_ptr<TabBar>& tabBar() const { return m_tabBar; }
    const std::shared_ptr<View>& contentView() const { return m_content; }
    // Told when the user picks a tab on the platform tab bar.
    void setDidSelectHandler(std::function<void(std::size_t)> handler) {
        m_didSelect = std::move(handler);
    }

protected:
    void loadView() override;
    std::vector<ViewController*> childrenOnScreen() const override;

private:
    void showSelected(ViewController* previous);

    std::vector<std::shared_ptr<ViewController>> m_tabs;
    std::size_t m_selected = 0;
    std::shared_ptr<View> m_content;
    std::shared_ptr<TabBar> m_tabBar;
    std::function<void(std::size_t)> m_didSelect;
};

} // namespace platform
