/*
 * Declares a detail screen that is the data source and delegate of its own table. The caller hands
 * in the entry and shows the screen; viewDidLoad then builds the table, which asks the overrides
 * for its sections, rows and cells.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>

class Duty;

// "日程详情": one teaching-progress entry in three sections (course, progress, place).
class DutyDetialViewController final : public QZCommonTableViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public SignedInScreen {
public:
    DutyDetialViewController();
    ~DutyDetialViewController() override;

    // Stores the entry without reloading the table, so call it before the screen is shown; a later
    // call reaches just the cells built after it. Null is accepted and leaves the values blank.
    void setDutyDetial(std::shared_ptr<Duty> duty) { m_dutyDetial = std::move(duty); }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<Duty> m_dutyDetial;
    // Null until viewDidLoad has run.
    std::shared_ptr<platform::TableView> m_tableView;
};
