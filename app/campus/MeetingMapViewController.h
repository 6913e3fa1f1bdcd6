#pragma once

#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>

namespace platform {
class ImageView;
class ScrollView;
} // namespace platform

// The plan of one of the two campuses as a large picture to scroll, with a small list to switch
// campus; the choice is remembered.
class MeetingMapViewController final : public QZCommonTableViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    // Stored key: the name of the campus chosen.
    static constexpr const char* kSelectedIndexKey = "selectedIndex";

    void showArea();
    void loadScrollView();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::TableView>& typeTableView() const { return m_typeTableView; }
    const std::shared_ptr<platform::ImageView>& imageV() const { return m_imageV; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::TableView> m_typeTableView;
    std::shared_ptr<platform::ImageView> m_imageV;
};
