#pragma once

#include "app/base/CVBaseViewController.h"

#include <memory>

class Menu;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// One tile of a server-driven menu: the module's icon and name.
class MenuItemController final : public CVBaseViewController {
public:
    const std::shared_ptr<Menu>& menu() const { return m_menu; }
    void setMenu(std::shared_ptr<Menu> menu) { m_menu = std::move(menu); }

    // Shows the module's name and, by its code, the icon and a fixed label.
    void reloadData();

    const std::shared_ptr<platform::ImageView>& icon() const { return m_icon; }
    const std::shared_ptr<platform::Label>& name() const { return m_name; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<Menu> m_menu;
    std::shared_ptr<platform::ImageView> m_icon;
    std::shared_ptr<platform::Label> m_name;
    std::shared_ptr<platform::Button> m_btn;
};
