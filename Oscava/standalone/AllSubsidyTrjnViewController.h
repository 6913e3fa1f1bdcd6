#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Oscava/entry/CardPageListViewController.h"
#include "Oscava/standalone/SubsidyTrjnModel.h"
#include "PXLibrary/SignedInScreen.h"

namespace oscava {

class GlideCell;

// The subsidy transactions "补助流水": pages of 10 in the order the card server sends them,
// extended by the footer row.
class AllSubsidyTrjnViewController final : public CardPageListViewController,
                                           public SignedInScreen {
public:
    static constexpr int kSubsidyTag = 12;

    // Requests the page under the counter.
    void startDownLoad() override;
    void tapPress();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;

    // Shows the record on the cell: the date cut at '-', '/' and blanks, the amount in yuan.
    static void fillCell(GlideCell& cell, const SubsidyTrjnModel& record);

    const std::vector<SubsidyTrjnModel>& dataArray() const { return m_dataArray; }

protected:
    void viewDidLoad() override;
    void placeLoadingSpinner() override;
    std::size_t recordCount() const override { return m_dataArray.size(); }

private:
    std::vector<SubsidyTrjnModel> m_dataArray;
};

} // namespace oscava
