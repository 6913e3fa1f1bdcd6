/*
 * Declares a screen that keeps two lists of the same shared building objects: everything received,
 * and the part shown for the chosen campus. The campus actions and the network callbacks update
 * the second from the first, and the table overrides read only the second.
 */
#pragma once

#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <vector>

class ButtonStrip;
class FreeRoom;

// "空闲教室": the teaching buildings of one campus at a time; a building opens its classrooms.
class EmptyViewController final : public QZCommonTableViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
public:
    EmptyViewController();
    // Defined in the source file, where ButtonStrip is complete; the unique_ptr to it could not be
    // destroyed with just the forward declaration above.
    ~EmptyViewController() override;

    void requestData();
    // Like qingTongAction(), needs the strip and table made in viewDidLoad.
    void yunShanAction();
    void qingTongAction();

    const std::vector<std::shared_ptr<FreeRoom>>& tableData() const { return m_tableData; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // The values double as button positions on the strip, so they change together with its item
    // order.
    enum Campus { YunShan = 0, QingTong = 1 };
    void orderData();

    std::unique_ptr<ButtonStrip> m_campuses;
    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::shared_ptr<FreeRoom>> m_headerArr;
    std::vector<std::shared_ptr<FreeRoom>> m_tableData;
};
