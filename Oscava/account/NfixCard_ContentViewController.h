#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Oscava/entry/CardPageListViewController.h"
#include "Oscava/records/NFixCardModel.h"
#include "Oscava/account/SeizedCell.h"
#include "platform/ui/Label.h"

namespace oscava {

// Found cards "拾卡信息": pages of 10, extended by the load-more row at the end of the list.
class NfixCard_ContentViewController final : public CardPageListViewController {
public:
    // Requests the current page (tag 11).
    void startDownLoad() override;
    void tapPress();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView,
                                                           int section) override;

    // The finder line of a card: "捡卡人: 无" when ToName is empty or "nil".
    static std::string finderText(const NFixCardModel& card);

    const std::vector<NFixCardModel>& dataArray() const { return m_dataArray; }

protected:
    void viewDidLoad() override;
    void placeLoadingSpinner() override;
    std::size_t recordCount() const override { return m_dataArray.size(); }

private:
    static void fillCell(SeizedCell& cell, const NFixCardModel& card);

    std::vector<NFixCardModel> m_dataArray;
};

} // namespace oscava
