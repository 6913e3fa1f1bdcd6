/*
 * Shows one of several screens above a bar of buttons. A tap runs the callback given to
 * TabBar::setItems, which selects the tab and then tells the app's handler. Changes of tab or of
 * the list meet in showSelected, which updates the bar, swaps the views and reports appearance
 * changes to the screens. Until the view is loaded only the list and the index are kept, and
 * loadView then shows the selected tab.
 */
#include "platform/ui/TabBarController.h"

namespace platform {

TabBar::TabBar(const Rect& frame) : View(frame) {
    setName("tabBar");
    setBackgroundColor(Color::fromRGB(247, 247, 247));
}

void TabBar::setItems(const std::vector<TabBarItem>& items,
                      std::function<void(std::size_t)> onTap) {
    for (auto& b : m_buttons)
        b->removeFromSuperview();
    // The buttons are rebuilt from scratch and none starts selected, so setSelectedIndex has to
    // follow.
    m_buttons.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto button = std::make_shared<Button>();
        button->setName("tabBarItem" + std::to_string(i));
        button->setTitle(items[i].title);
        button->setTitleFont(Font::systemFont(12));
        button->setTitleColor(Color::grayColor());
        button->setTitleColor(Color::fromRGB(0, 122, 255), StateSelected);
        if (items[i].image)
            button->setImage(items[i].image);
        if (items[i].selectedImage)
            button->setImage(items[i].selectedImage, StateSelected);
        // Each button keeps its own copy of the callback together with its index.
        button->addAction(ControlEvent::TouchUpInside, [onTap, i] {
            if (onTap)
                onTap(i);
        });
        addSubview(button);
        m_buttons.push_back(button);
    }
    layoutSubviews();
}

void TabBar::setSelectedIndex(std::size_t index) {
    // An index beyond the last button leaves none selected.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(i == index);
}

void TabBar::layoutSubviews() {
    if (m_buttons.empty())
        return;
    const Rect b = bounds();
    // Equal shares: a bar 320 wide with four tabs gives each 80.
    const double w = b.width / double(m_buttons.size());
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFrame({w * double(i), 0, w, b.height});
}

void TabBar::drawRect(GraphicsContext& context, const Rect&) {
    context.fillRect({0, 0, bounds().width, 0.5}, Color::withWhite(0, 0.3));
}

TabBarController::TabBarController() : m_tabBar(std::make_shared<TabBar>()) {}

TabBarController::~TabBarController() {
    // The tabs are shared and may outlive this controller, so their plain back pointer is cleared.
    for (auto& vc : m_tabs)
        vc->m_parent = nullptr;
}

void TabBarController::loadView() {
    // The base class makes the view whose bounds are used next.
    ViewController::loadView();
    const Rect b = view()->bounds();
    // At a height of 480 the content takes 431 and the bar the last 49. The masks set below keep
    // that split when the view is resized.
    m_content = std::make_shared<View>(Rect{0, 0, b.width, b.height - TabBar::kHeight});
    m_content->setName("tabContent");
    m_content->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_tabBar->setFrame({0, b.height - TabBar::kHeight, b.width, TabBar::kHeight});
    m_tabBar->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    view()->addSubview(m_content);
    view()->addSubview(m_tabBar);
    // Nothing is on display yet, so there is no previous screen to take away. m_content must exist
    // by now, since the tab's view goes into it.
    showSelected(nullptr);
}

std::vector<ViewController*> TabBarController::childrenOnScreen() const {
    if (auto* vc = selectedViewController())
        return {vc};
    return {};
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> list) {
    ViewController* previous = selectedViewController();
    // Holds the old screens until the end, because previous is a plain pointer that showSelected
    // still uses after m_tabs has been replaced.
    auto keep = m_tabs;
    for (auto& vc : m_tabs)
        vc->setParent(nullptr);
    // Null entries are dropped, as the rest of the class uses the tabs unchecked.
    std::erase(list, nullptr);
    m_tabs = std::move(list);
    std::vector<TabBarItem> items;
    for (auto& vc : m_tabs) {
        vc->removeFromParentViewController();
        vc->setParent(this);
        items.push_back(vc->tabBarItem());
    }
    // A strong reference would form a cycle through the bar and its buttons. The controller must
    // already be owned by a shared_ptr here, or taps will do nothing.
    std::weak_ptr<ViewController> weak = weak_from_this();
    m_tabBar->setItems(items, [weak](std::size_t i) {
        auto self = std::static_pointer_cast<TabBarController>(weak.lock());
        if (!self)
            return;
        self->setSelectedIndex(i);
        // Also called for a tap on the tab already selected, where setSelectedIndex returns early.
        // Selecting from code does not come here.
        if (self->m_didSelect)
            self->m_didSelect(i);
    });
    // The index, not the screen, is kept: with 3 selected, a new list of three tabs falls back to
    // 0.
    if (m_selected >= m_tabs.size())
        m_selected = 0;
    if (isViewLoaded())
        showSelected(previous);
}

ViewController* TabBarController::selectedViewController() const {
    return m_selected < m_tabs.size() ? m_tabs[m_selected].get() : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
    if (index >= m_tabs.size() || index == m_selected)
        return;
    ViewController* previous = selectedViewController();
    m_selected = index;
    if (isViewLoaded())
        showSelected(previous);
}

void TabBarController::showSelected(ViewController* previous) {
    // Comes before the early return because setViewControllers may have made new buttons although
    // the same screen stays selected.
    m_tabBar->setSelectedIndex(m_selected);
    ViewController* next = selectedViewController();
    if (previous == next)
        return;
    // Read once, so each begin below is matched by its end.
    const bool onScreen = isVisibleState();
    if (next) {
        auto& v = next->view();
        v->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        v->setFrame(m_content->bounds());
        m_content->addSubview(v);
    }
    if (onScreen) {
        // Both screens hear of the change before the old view is removed, and of its end after
        // that.
        if (previous)
            previous->beginAppearanceTransition(false, false);
        if (next)
            next->beginAppearanceTransition(true, false);
    }
    // Asking for view() could load a view just to remove it, so an unloaded screen is skipped.
    if (previous && previous->isViewLoaded())
        previous->view()->removeFromSuperview();
    if (onScreen) {
        if (previous)
            previous->endAppearanceTransition();
        if (next)
            next->endAppearanceTransition();
    }
}

} // namespace platform
