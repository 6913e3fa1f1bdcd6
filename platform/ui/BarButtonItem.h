#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// An item of the navigation bar: a title or picture with an action, or a custom view.
class BarButtonItem final {
public:
    static std::shared_ptr<BarButtonItem> withTitle(const std::string& title,
                                                    std::function<void()> action);
    static std::shared_ptr<BarButtonItem> withImage(const Image& image,
                                                    std::function<void()> action);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);

    const std::string& title() const { return m_title; }
    const Image& image() const { return m_image; }
    const std::shared_ptr<View>& customView() const { return m_customView; }
    const std::function<void()>& action() const { return m_action; }
    void setAction(std::function<void()> action) { m_action = std::move(action); }

private:
    std::string m_title;
    Image m_image;
    std::shared_ptr<View> m_customView;
    std::function<void()> m_action;
};

// What a screen shows in the navigation bar while it is on top.
class NavigationItem final {
public:
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    const std::shared_ptr<View>& titleView() const { return m_titleView; }
    void setTitleView(std::shared_ptr<View> view);

    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return m_left; }
    // Replaces the left items (and the back item with them).
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const {
        return m_right;
    }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return m_hidesBack; }
    void setHidesBackButton(bool hides);
    // The title of the back item that the next screen shows for this one.
    const std::string& backTitle() const { return m_backTitle; }
    void setBackTitle(const std::string& title) { m_backTitle = title; }

    // The bar showing this item listens here.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed() const;
    std::string m_title;
    std::shared_ptr<View> m_titleView;
    std::vector<std::shared_ptr<BarButtonItem>> m_left;
    std::vector<std::shared_ptr<BarButtonItem>> m_right;
    bool m_hidesBack = false;
    std::string m_backTitle;
    std::function<void()> m_changed;
};

} // namespace platform
