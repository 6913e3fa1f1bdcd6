/*
 * Builds a menu tile from an icon, a name and a button laid over both, then fills it from the menu
 * set on the controller. reloadData looks the module code up in a fixed table, so setMenu has to
 * come first, and setting a menu alone changes nothing on screen. A code outside the table keeps
 * the module's own name and gets no icon here.
 */
#include "app/home/MenuItemController.h"

#include "app/model/Menu.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <array>
#include <string_view>

namespace {

// The icon of a module code and the label shown instead of the module's name (none: the name).
struct ModuleLook {
    // Compared exactly, so case matters.
    std::string_view code;
    const char* icon;
    const char* label;
    bool unlessRemoteIcon; // no icon when the module brings its own "http" icon
};

// The count is part of the type: a new row needs 12 here, and a count above the rows given would
// append entries with an empty code and a null icon.
constexpr std::array<ModuleLook, 11> kLooks{{
    {"CAMPUS", "my_schedule_icon.png", "我的日程", false},
    {"ADDRESSBOOK", "im.png", "即时通讯", false},
    {"NEWS", "appicon-news.png", nullptr, true},
    {"BULLETIN", "appicon-brocast.png", nullptr, true},
    {"MAIL", "appicon-email.png", nullptr, false},
    {"INTRODUCE", "appicon-yellowPage.png", nullptr, false},
    {"LIBRARY", "appicon_bus.png", "班车时刻表", false},
    {"SELF", "appicon-library.png", "图书馆", false},
    {"ONECARD", "appicon-onecard.png", "一卡通", false},
    {"FREEROOM", "ic_meet_schedule.png", "会议日程", false},
    {"EDUCATIONAL", "appicon-teaching.png", nullptr, false},
}};

} // namespace

void MenuItemController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    m_icon = std::make_shared<platform::ImageView>(platform::Rect{20, 8, 50, 50});
    m_icon->setName("icon");
    m_name = std::make_shared<platform::Label>(platform::Rect{0, 60, 90, 20});
    m_name->setName("name");
    m_name->setTextAlignment(platform::TextAlignment::Center);
    // The icon ends at y 58 and the name at y 80, so 90 by 80 covers both.
    m_btn = std::make_shared<platform::Button>(platform::Rect{0, 0, 90, 80});
    m_btn->setName("btn");
    for (const auto& view :
         std::initializer_list<std::shared_ptr<platform::View>>{m_icon, m_name, m_btn})
        this->view()->addSubview(view);
}

void MenuItemController::reloadData() {
    // Called for its side effect: the labels and the image view exist only once the view has
    // loaded.
    if (!isViewLoaded())
        view();
    if (!m_menu)
        return;
    // Set before the search, so a code without a row or a row without a label keeps this name.
    m_name->setText(m_menu->moduleName());
    for (const auto& look : kLooks) {
        if (look.code != m_menu->moduleCode())
            continue;
        // rfind from position 0 is a prefix test, which "https" passes too.
        if (look.unlessRemoteIcon && m_menu->moduleIco().rfind("http", 0) == 0)
            return;
        m_icon->setImage(platform::Image::named(look.icon));
        if (look.label)
            m_name->setText(look.label);
        return;
    }
}
