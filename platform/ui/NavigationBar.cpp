/*
 * Turns the shown NavigationItem into views and places them. showItem stores the item and listens
 * for its changes, rebuild recreates the views, and layoutSubviews positions them. They share the
 * order of m_itemViews: the title view if there is one, then the left items or the back button,
 * then the right items. leftView and layoutSubviews find views by that order alone, so a change to
 * it in rebuild must be made in them too.
 */
#include "platform/ui/NavigationBar.h"

namespace platform {
namespace {
// Created on first use, so styling set during another file's static initialisation still finds it
// constructed.
Image& defaultBackground() {
    static Image image;
    return image;
}
std::optional<TitleTextAttributes>& defaultAttributes() {
    static std::optional<TitleTextAttributes> attributes;
    return attributes;
}
constexpr double kMargin = 8;
} // namespace

NavigationBar::NavigationBar(const Rect& frame)
    : View(frame), m_titleAttributes(defaultAttributes().value_or(TitleTextAttributes{})),
      m_titleLabel(std::make_shared<Label>()) {
    setName("navigationBar");
    setAutoresizingMask(FlexibleWidth);
    m_titleLabel->setName("navigationTitle");
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_titleLabel);
    layoutSubviews();
}

void NavigationBar::setDefaultBackgroundImage(const Image& image) {
    defaultBackground() = image;
}

void NavigationBar::setDefaultTitleTextAttributes(const TitleTextAttributes& attributes) {
    defaultAttributes() = attributes;
}

void NavigationBar::setBackgroundImage(const Image& image) {
    m_background = image;
    setNeedsDisplay();
}

const Image& NavigationBar::backgroundImage() const {
    return m_background ? *m_background : defaultBackground();
}

void NavigationBar::setBarTintColor(const Color& color) {
    m_tint = color;
    setNeedsDisplay();
}

void NavigationBar::setTitleTextAttributes(const TitleTextAttributes& attributes) {
    m_titleAttributes = attributes;
    rebuild();
}

void NavigationBar::setTranslucent(bool translucent) {
    if (m_translucent == translucent)
        return;
    m_translucent = translucent;
    // Translucency decides whether the owner's content starts under the bar or below it, so the
    // owner has to lay out again.
    if (m_onLayoutChange)
        m_onLayoutChange();
}

void NavigationBar::showItem(NavigationItem* item, std::optional<std::string> backTitle,
                             std::function<void()> backAction) {
    // The replaced item would otherwise go on rebuilding this bar. The bar holds a plain pointer,
    // so the old item must still be alive at this call.
    if (m_item && m_item != item)
        m_item->setChangeHandler({});
    m_item = item;
    m_backTitle = std::move(backTitle);
    m_backAction = std::move(backAction);
    if (m_item) {
        // The item may outlive the bar, so its handler holds the bar weakly and does nothing once
        // it is gone.
        std::weak_ptr<View> weak = weak_from_this();
        m_item->setChangeHandler([weak] {
            if (auto bar = std::static_pointer_cast<NavigationBar>(weak.lock()))
                bar->rebuild();
        });
    }
    rebuild();
}

std::shared_ptr<View> NavigationBar::viewForItem(const std::shared_ptr<BarButtonItem>& item) const {
    // A custom view is used as it is, with the size it already has.
    if (item->customView())
        return item->customView();
    auto button = std::make_shared<Button>(Rect{0, 0, 0, 30});
    const Color tint = m_titleAttributes.color;
    button->setTitleColor(tint);
    button->setTitleColor(tint.withAlpha(0.4), StateHighlighted);
    button->setTitleFont(Font::systemFont(16));
    // The widest need wins, not the sum: a picture 40 wide asks for 48 and a text 60 wide for 72,
    // so the button gets 72. The minimum is 30.
    double width = 30;
    if (item->image()) {
        button->setImage(item->image());
        width = std::max(width, item->image().size().width + 8);
    }
    if (!item->title().empty()) {
        button->setTitle(item->title());
        width = std::max(width, Font::systemFont(16).sizeOfText(item->title()).width + 12);
    }
    button->setFrame({0, 0, width, 30});
    std::weak_ptr<BarButtonItem> weak = item;
    button->addAction(ControlEvent::TouchUpInside, [weak] {
        // The action is looked up at the tap, so one set later is honoured. The locked pointer
        // keeps the item alive while its action runs, even if that drops the item from its screen.
        if (auto it = weak.lock(); it && it->action())
            it->action()();
    });
    return button;
}

void NavigationBar::rebuild() {
    for (auto& v : m_itemViews)
        v->removeFromSuperview();
    m_itemViews.clear();
    m_backButton.reset();
    // A title view takes the label's place; the label stays a subview and is only hidden.
    if (m_item && m_item->titleView()) {
        m_titleLabel->setHidden(true);
    } else {
        m_titleLabel->setHidden(false);
        m_titleLabel->setText(m_item ? m_item->title() : std::string());
        m_titleLabel->setFont(m_titleAttributes.font);
        m_titleLabel->setTextColor(m_titleAttributes.color);
    }
    if (m_item) {
        if (m_item->titleView())
            m_itemViews.push_back(m_item->titleView());
        if (!m_item->leftBarButtonItems().empty()) {
            for (auto& it : m_item->leftBarButtonItems())
                m_itemViews.push_back(viewForItem(it));
        } else if (m_backTitle && !m_item->hidesBackButton()) {
            // The button refers to its item weakly, so m_backItem has to own it; with a local
            // variable the back button would stop working as soon as rebuild returned.
            m_backItem = BarButtonItem::withTitle("‹ " + *m_backTitle, m_backAction);
            // The cast holds because viewForItem makes a Button for an item without a custom view.
            m_backButton = std::static_pointer_cast<Button>(viewForItem(m_backItem));
            m_backButton->setName("backButton");
            m_itemViews.push_back(m_backButton);
        }
        for (auto& it : m_item->rightBarButtonItems())
            m_itemViews.push_back(viewForItem(it));
    }
    for (auto& v : m_itemViews)
        addSubview(v);
    layoutSubviews();
}

std::shared_ptr<View> NavigationBar::leftView() const {
    if (m_backButton)
        return m_backButton;
    if (!m_item || m_item->leftBarButtonItems().empty())
        return nullptr;
    // Skips the title view, which comes first when present.
    const std::size_t index = m_item->titleView() ? 1 : 0;
    return index < m_itemViews.size() ? m_itemViews[index] : nullptr;
}

void NavigationBar::layoutSubviews() {
    const Rect b = bounds();
    // At the full height of 64 this is 20, which keeps the items out of the status area.
    const double top = b.height - kBarHeight;
    std::size_t i = 0;
    if (m_item && m_item->titleView())
        ++i;
    // Views after the title view and these are right items.
    const std::size_t leftCount =
        m_item ? (m_item->leftBarButtonItems().empty() ? (m_backButton ? 1 : 0)
                                                       : m_item->leftBarButtonItems().size())
               : 0;
    double x = kMargin;
    for (std::size_t n = 0; n < leftCount && i < m_itemViews.size(); ++n, ++i) {
        auto& v = m_itemViews[i];
        const Rect f = v->frame();
        v->setFrame({x, top + (kBarHeight - f.height) / 2, f.width, f.height});
        x += f.width + kMargin;
    }
    const double leftEdge = x;
    double right = b.width - kMargin;
    // Runs from the right edge inwards, so the first right item is the outermost.
    for (; i < m_itemViews.size(); ++i) {
        auto& v = m_itemViews[i];
        const Rect f = v->frame();
        right -= f.width;
        v->setFrame({right, top + (kBarHeight - f.height) / 2, f.width, f.height});
        right -= kMargin;
    }
    // The title centred on the bar, within the room the items leave.
    const double side = std::max(leftEdge, b.width - right);
    // The wider side is reserved on both sides to keep the title centred. In a bar 320 wide, a
    // left item of 60 gives an edge of 76 and a right item of 40 takes 56, so the title starts at
    // 76 and is 168 wide.
    const Rect titleRect{side, top, std::max(0.0, b.width - 2 * side), kBarHeight};
    if (m_item && m_item->titleView()) {
        auto& tv = m_item->titleView();
        const Rect f = tv->frame();
        tv->setFrame(
            {(b.width - f.width) / 2, top + (kBarHeight - f.height) / 2, f.width, f.height});
    }
    m_titleLabel->setFrame(titleRect);
}

void NavigationBar::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    // A bar given a picture that tests false paints its tint, even when a default picture exists.
    if (const Image& background = backgroundImage())
        context.drawImage(background, b);
    else
        context.fillRect(b, m_tint);
    context.fillRect({0, b.height - 0.5, b.width, 0.5}, Color::withWhite(0, 0.3));
}

} // namespace platform
