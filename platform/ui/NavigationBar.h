#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

struct TitleTextAttributes {
    Font font = Font::boldSystemFont(17);
    Color color = Color::blackColor();
};

// The bar at the top of a navigation stack: 20 points of status area, then 44 of bar with the
// top screen's title and items.
class NavigationBar final : public View {
public:
    static constexpr double kStatusHeight = 20;
    static constexpr double kBarHeight = 44;
    static constexpr double kHeight = kStatusHeight + kBarHeight;

    explicit NavigationBar(const Rect& frame = {0, 0, 320, kHeight});

    void setBackgroundImage(const Image& image);
    // Its own picture once set, else the default picture.
    const Image& backgroundImage() const;
    void setBarTintColor(const Color& color);
    void setTitleTextAttributes(const TitleTextAttributes& attributes);
    const TitleTextAttributes& titleTextAttributes() const { return m_titleAttributes; }
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);

    // The app's bar styling: every bar without a picture of its own draws the default picture
    // (from its next paint on), and every bar made afterwards starts with the title attributes.
    static void setDefaultBackgroundImage(const Image& image);
    static void setDefaultTitleTextAttributes(const TitleTextAttributes& attributes);

    // Shows an item; backTitle set means a back button with that title (nullopt: none).
    void showItem(NavigationItem* item, std::optional<std::string> backTitle,
                  std::function<void()> backAction);
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<Button>& backButton() const { return m_backButton; }
    // The view shown for the first left item, or the back button.
    std::shared_ptr<View> leftView() const;

    // Called when the bar's layout changes (the owner re-lays out its content).
    void setLayoutChangeHandler(std::function<void()> handler) {
        m_onLayoutChange = std::move(handler);
    }

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void layoutSubviews() override;

private:
    void rebuild();
    std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item) const;

    std::optional<Image> m_background; // none: the default picture
    Color m_tint = Color::fromRGB(247, 247, 247);
    TitleTextAttributes m_titleAttributes;
    bool m_translucent = false;
    NavigationItem* m_item = nullptr;
    std::optional<std::string> m_backTitle;
    std::function<void()> m_backAction;
    std::function<void()> m_onLayoutChange;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Button> m_backButton;
    std::shared_ptr<BarButtonItem> m_backItem;
    std::vector<std::shared_ptr<View>> m_itemViews;
};

} // namespace platform
