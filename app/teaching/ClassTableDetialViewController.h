/*
 * Declares the screen that shows a single lesson as a list. The caller hands over the lesson with
 * setDetialClassTable and pushes the screen; the screen is its own data source and delegate and
 * reads each value from the lesson when a row is drawn.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class ClassTable;

// "课程信息": the eight facts of one lesson.
class ClassTableDetialViewController final : public QZCommonTableViewController,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate,
                                             public SignedInScreen {
public:
    ClassTableDetialViewController();
    ~ClassTableDetialViewController() override;

    // Can be called again with another lesson, and a loaded table then redraws; null empties the
    // values.
    void setDetialClassTable(std::shared_ptr<ClassTable> lesson);
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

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
    std::string valueOfRow(int row) const;

    // Shared with the caller's list, so the lesson stays alive here even after the timetable has
    // dropped it.
    std::shared_ptr<ClassTable> m_detialClassTable;
    std::vector<std::string> m_titleArr;
    // Null until viewDidLoad has run.
    std::shared_ptr<platform::TableView> m_tableView;
};
