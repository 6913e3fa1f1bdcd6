/*
 * Declares a screen that is its own table's data source and delegate and holds one trip list per
 * destination. The table's content depends on which list m_tableData points at, so row counts and
 * cells follow the chosen destination.
 */
#pragma once

#include "app/base/QZBaseViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <vector>

class ButtonStrip;
class busTime;

// "班车时刻表": the shuttle trips between the campuses, one list per destination.
class BusTimeViewController final : public QZBaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
public:
    // Constructor and destructor are defined in the source file, where ButtonStrip is a complete
    // type.
    BusTimeViewController();
    ~BusTimeViewController() override;

    void loadData();
    void requestData();
    void goYunShan();
    void goQingTong();

    // The list of the chosen destination, as a reference into this object: it changes with the
    // next load and is valid only while the controller lives.
    const std::vector<std::shared_ptr<busTime>>& tableData() const { return *m_tableData; }
    const std::shared_ptr<platform::TableView>& listTable() const { return m_listTable; }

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
    // The values are also the button positions in the strip, so the two must be changed together.
    enum Destination { YunShan = 0, QingTong = 1 };
    void show(Destination destination);

    std::unique_ptr<ButtonStrip> m_destinations;
    std::shared_ptr<platform::TableView> m_listTable;
    std::vector<std::shared_ptr<busTime>> m_yunShanData;
    std::vector<std::shared_ptr<busTime>> m_qingTongData;
    // Never null: it starts at the first list and show() moves it between the two. Filling or
    // clearing a list needs no new pointer.
    const std::vector<std::shared_ptr<busTime>>* m_tableData = &m_yunShanData;
};
