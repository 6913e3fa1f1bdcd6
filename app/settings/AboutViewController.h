#pragma once

#include "app/base/CVBaseViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

// The settings tab ("设置"): the account's rows, each opening its screen for a signed-in user;
// without one, the sign-in prompt.
class AboutViewController final : public CVBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
public:
    AboutViewController();
    ~AboutViewController() override;

    const std::vector<std::string>& tableData() const { return m_tableData; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    void needLogin();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // The screen of a row for a signed-in user; none for a title without one.
    std::shared_ptr<platform::ViewController> screenForRow(int row) const;

    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::string> m_tableData;
};
