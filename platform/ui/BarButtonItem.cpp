/*
 * Holds what a navigation bar shows: items built by factory functions, and a NavigationItem that
 * gathers them with a title and the back button's state. Its setters here store the new value
 * first and then call the change handler, so the handler reads the new state. They do not compare
 * old and new, so setting an equal value notifies too.
 */
#include "platform/ui/BarButtonItem.h"

namespace platform {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(const std::string& title,
                                                        std::function<void()> action) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_title = title;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(const Image& image,
                                                        std::function<void()> action) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_image = image;
    item->m_action = std::move(action);
    return item;
}

// No action is stored, so action() is empty unless setAction() is called later.
std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_customView = std::move(view);
    return item;
}

void NavigationItem::setTitle(const std::string& title) {
    m_title = title;
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    m_titleView = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    m_left = std::move(items);
    changed();
}

// A null item clears the left side. Going through the list setter keeps it to one notification.
void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    std::vector<std::shared_ptr<BarButtonItem>> items;
    if (item)
        items.push_back(std::move(item));
    setLeftBarButtonItems(std::move(items));
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    m_right = std::move(items);
    changed();
}

// As on the left, null leaves an empty list rather than a list holding null.
void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    std::vector<std::shared_ptr<BarButtonItem>> items;
    if (item)
        items.push_back(std::move(item));
    setRightBarButtonItems(std::move(items));
}

void NavigationItem::setHidesBackButton(bool hides) {
    m_hidesBack = hides;
    changed();
}

// The handler is empty when nothing listens, and calling an empty std::function would throw.
void NavigationItem::changed() const {
    if (m_changed)
        m_changed();
}

} // namespace platform
