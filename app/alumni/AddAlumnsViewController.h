/*
 * Declares a table screen that acts as data source, delegate and network receiver for its own
 * list, so all of its state sits in two members. The table is a view of m_tableData: whoever
 * replaces the records must reload the table afterwards to keep rows and records in step.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <vector>

class Alumnus;

// "加入校友会": the university's alumni associations; the join button of a row applies to join
// it, a tap elsewhere opens its details.
class AddAlumnsViewController final : public QZCommonTableViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public SignedInScreen {
public:
    AddAlumnsViewController();
    ~AddAlumnsViewController() override;

    // Takes the zero-based row of the association to apply for; a tag that matches no record does
    // nothing.
    void joinAction(int tag);

    const std::vector<std::shared_ptr<Alumnus>>& tableData() const { return m_tableData; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    // Closes the screen after showing the failure, whichever request it was.
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // Ends the screen after a join application or any failure.
    void leave();

    // Null until viewDidLoad has run.
    std::shared_ptr<platform::TableView> m_tableView;
    // One entry per row, in display order. Entries may be null, so code that uses one checks it
    // first.
    std::vector<std::shared_ptr<Alumnus>> m_tableData;
};
