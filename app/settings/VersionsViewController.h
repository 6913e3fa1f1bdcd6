/*
 * Declares a table screen that serves as its own data source and delegate, so the table's
 * callbacks reach the object that holds the captions.
 */
#pragma once

#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

// The about page ("关于"): the app's version and the two names the deployment supplies.
class VersionsViewController final : public QZCommonTableViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
public:
    VersionsViewController();
    ~VersionsViewController() override;

    const std::vector<std::string>& tableData() const { return m_tableData; }

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // The value for the caption at the same index: row 0 reads the bundle, rows 1 and 2 the
    // configuration, and another row gives an empty string.
    std::string detailOfRow(int row) const;

    std::shared_ptr<platform::TableView> m_tableView;
    // Empty until viewDidLoad fills it, so the row count is 0 before then.
    std::vector<std::string> m_tableData;
};
