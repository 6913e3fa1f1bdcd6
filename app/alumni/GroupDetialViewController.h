/*
 * Declares a table screen that is its own data source and delegate and shows one class group
 * handed in from outside. The caller sets the group, then loading the view creates the table,
 * whose callbacks read that group.
 */
#pragma once

#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>

class AlumunsGroup;

// "班级详情": a class group's avatar, faculty, class, year, administrator and members; the
// member row opens the member list.
class GroupDetialViewController final : public QZCommonTableViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
public:
    // What the description row shows: the class group record carries no description.
    static constexpr const char* kNoIntroduction = "暂无简介";

    GroupDetialViewController();
    ~GroupDetialViewController() override;

    const std::shared_ptr<AlumunsGroup>& groupDetial() const { return m_groupDetial; }
    // Only stores the pointer and does not reload the table: set the group before the screen is
    // shown, or reload tableView() afterwards for the rows to follow.
    void setGroupDetial(std::shared_ptr<AlumunsGroup> group) { m_groupDetial = std::move(group); }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // Adds a new image view on each call, so the cell must have been cleared of an earlier one
    // first.
    void fillAvatar(platform::TableViewCell& cell) const;

    // Shared with the caller and may be null; the callbacks check it before reading.
    std::shared_ptr<AlumunsGroup> m_groupDetial;
    // Null until viewDidLoad has run.
    std::shared_ptr<platform::TableView> m_tableView;
};
