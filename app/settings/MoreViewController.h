#pragma once

#include "app/base/CVBaseViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
} // namespace platform

// The More tab ("更多"): feedback, sharing and the about page, one section each, for everyone;
// below them the buttons of the club directory, the teaching-affairs page and the version page.
class MoreViewController final : public CVBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    MoreViewController();
    ~MoreViewController() override;

    // The route to the recent chats ("recentChatsRoute"), which no screen of the app opens: shown
    // under the version buttons for the headless tour (launch option --developer).
    static bool recentChatsRouteShown();
    static void setRecentChatsRouteShown(bool shown);

    const std::vector<std::string>& tableData() const { return m_tableData; }

    void feedbackAction();
    void shareAction();
    void campusAction();
    void teachAction();
    void versionAction();

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void push(std::shared_ptr<platform::ViewController> screen);
    std::shared_ptr<platform::View> buttonsFooter();

    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::string> m_tableData;
    std::shared_ptr<platform::Button> m_campusBtn;
    std::shared_ptr<platform::Button> m_teachBtn;
    std::shared_ptr<platform::Button> m_versionsBtn;
};
