#pragma once

#include <memory>

#include "Oscava/net/HttpDownLoad.h"
#include "Oscava/entry/InfoViewController.h"
#include "platform/ui/TableView.h"

namespace oscava {

// A base of the module's form screens: a hidden plain table, shown when a request fails.
class schoolcardViewController : public InfoViewController,
                                 public HttpDownLoadDelegate,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    void downLoadComplete(HttpDownLoad& client) override;
    void downLoadFailed(HttpDownLoad& client) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

private:
    std::shared_ptr<platform::TableView> m_tableView;
};

} // namespace oscava
