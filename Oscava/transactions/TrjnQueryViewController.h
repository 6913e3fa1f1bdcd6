#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The transaction query menu: today's transactions, the last week's and a chosen period.
class TrjnQueryViewController final : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public SignedInScreen {
public:
    void barButtonItemClicked();

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    // Opens the list or the period form of the entry.
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::string> m_dataArray;
};

} // namespace oscava
