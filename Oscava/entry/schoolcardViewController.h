/*
 * Declares a screen that is its own table's data source and delegate and also receives request
 * outcomes, so one object takes all these callbacks. Derived classes reach the table through a
 * protected accessor.
 */
#pragma once

#include <memory>

#include "Oscava/entry/InfoViewController.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "platform/ui/TableView.h"

namespace oscava {

// A base of the module's form screens: a hidden plain table, shown when a request fails.
class schoolcardViewController : public InfoViewController,
                                 public HttpDownLoadDataDelegate,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    // Does nothing, so after a success the table stays as it was, hidden unless a derived class
    // acts.
    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    // Null until viewDidLoad has made the table.
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

private:
    std::shared_ptr<platform::TableView> m_tableView;
};

} // namespace oscava
