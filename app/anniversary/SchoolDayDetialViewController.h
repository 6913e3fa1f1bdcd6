/*
 * Declares a page that is its own table data source, table delegate and picture viewer delegate.
 * The caller sets the event, then shows the page; loading the view fixes the row titles from that
 * event, and the table callbacks read its values on demand. The map picture is the one row that is
 * not text.
 */
#pragma once

#include "app/base/QZCommonTableViewController.h"
#include "app/home/PictureViewerDelegate.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class SchoolDay;

namespace platform {
class ImageView;
} // namespace platform

// "校庆安排详情": one event's title, times, participants, place and content, and its map picture
// when it has one, which opens full screen.
class SchoolDayDetialViewController final : public QZCommonTableViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate,
                                            public PictureViewerDelegate {
public:
    // Equals the number of fixed titles, since the map title is added right after them. A new text
    // row before it means raising this number and adding a case to valueOfRow.
    static constexpr int kMapRow = 6;

    SchoolDayDetialViewController();
    ~SchoolDayDetialViewController() override;

    // Call it before the view loads: whether there is a map row is decided there. With a null
    // event the six titles still show, with empty values.
    void setSchoolDayDetial(std::shared_ptr<SchoolDay> day) { m_schoolDayDetial = std::move(day); }
    const std::shared_ptr<SchoolDay>& schoolDayDetial() const { return m_schoolDayDetial; }
    const std::vector<std::string>& titleArr() const { return m_titleArr; }
    const std::vector<std::shared_ptr<platform::ImageView>>& imageViews() const {
        return m_imageViews;
    }
    const std::shared_ptr<platform::TableView>& detialTableView() const { return m_tableView; }

    void tapImage(const std::shared_ptr<platform::ImageView>& imageView);

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    void willDismissWithSelectedView(PictureViewer& viewer, platform::View* selectedView) override;

protected:
    void viewDidLoad() override;

private:
    // Returns an empty text for a null event and for rows without a text value.
    std::string valueOfRow(int row) const;
    void addMap(platform::TableViewCell& cell);

    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<SchoolDay> m_schoolDayDetial;
    // Its size is the row count of the table.
    std::vector<std::string> m_titleArr;
    // The pictures handed to the viewer when one of them is tapped.
    std::vector<std::shared_ptr<platform::ImageView>> m_imageViews;
};
