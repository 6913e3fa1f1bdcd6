// The app binary: the window with the four-tab shell.
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>

namespace {

// A tab root showing its title until the tab's own screen is built.
std::shared_ptr<platform::NavigationController> placeholderTab(const std::string& title,
                                                               const std::string& tabTitle) {
    auto screen = std::make_shared<platform::ViewController>();
    screen->setTitle(title);
    auto label = std::make_shared<platform::Label>(platform::Rect{0, 180, 320, 40});
    label->setText(title);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setAutoresizingMask(platform::FlexibleWidth);
    screen->view()->addSubview(label);
    auto nav = std::make_shared<platform::NavigationController>(screen);
    nav->tabBarItem().title = tabTitle;
    return nav;
}

} // namespace

int main(int argc, char** argv) {
    return platform::applicationMain(
        argc, argv, [](platform::Window& window, const platform::LaunchOptions&) {
            auto tabs = std::make_shared<platform::TabBarController>();
            tabs->setViewControllers(
                {placeholderTab("爱·岚医", "首页"), placeholderTab("用户中心", "用户中心"),
                 placeholderTab("设置", "设置"), placeholderTab("更多", "更多")});
            window.setRootViewController(tabs);
            window.makeKeyAndVisible();
        });
}
