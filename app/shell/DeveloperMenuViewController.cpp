/*
 * Builds a column of buttons, each opening one screen on the navigation stack this page belongs
 * to. viewDidLoad pairs each title with a member function, and the button calls that function on
 * this page. Without a navigation stack the buttons open nothing. Whether the entry is enabled is
 * a separate process-wide flag.
 */
#include "app/shell/DeveloperMenuViewController.h"

#include "app/api/CVNetworkManager.h"
#include "app/shell/DeveloperDepartmentListViewController.h"
#include "app/ui/HtmlViewerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

using namespace platform;

namespace {
// One flag for the whole process, false until setEnabled changes it.
bool& enabled() {
    static bool flag = false;
    return flag;
}

} // namespace

bool DeveloperMenuViewController::isEnabled() {
    return enabled();
}

void DeveloperMenuViewController::setEnabled(bool on) {
    enabled() = on;
}

void DeveloperMenuViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("开发者入口");
    // A new entry needs only a line here and its method, as the loop lays out whatever the table
    // holds.
    const std::pair<const char*, void (DeveloperMenuViewController::*)()> entries[] = {
        {"部门列表", &DeveloperMenuViewController::openList},
        {"用户协议网页", &DeveloperMenuViewController::openPage},
        {"消息", &DeveloperMenuViewController::openMessages},
    };
    // The buttons start at y = 40, 100 and 160; each is 44 high, which leaves gaps of 16.
    double y = 40;
    for (const auto& [title, action] : entries) {
        auto button = Button::systemButton({40, y, 240, 44});
        button->setTitle(title);
        // A copy: clang 14 cannot capture a structured binding
        button->addAction(ControlEvent::TouchUpInside, [this, open = action] { (this->*open)(); });
        view()->addSubview(button);
        y += 60;
    }
}

void DeveloperMenuViewController::openList() {
    if (auto* nav = navigationController())
        nav->pushViewController(std::make_shared<DeveloperDepartmentListViewController>(), true);
}

void DeveloperMenuViewController::openPage() {
    auto* nav = navigationController();
    if (!nav)
        return;
    auto page = std::make_shared<HtmlViewerController>();
    page->loadUrlBulletinChildenName(gNetworkManager().serviceBases().main + "/apps/license.html",
                                     "用户协议");
    nav->pushViewController(page, true);
}

void DeveloperMenuViewController::openMessages() {
    auto* nav = navigationController();
    // Pushed only when the factory knows the class and a stack exists.
    if (auto screen = ScreenFactory::make("WCMessageViewController"); nav && screen)
        nav->pushViewController(screen, true);
}
