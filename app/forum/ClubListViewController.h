#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/forum/ForumListController.h"

class Club;

// "申请加入社团": the clubs the user does not follow yet, page by page, each with a join button.
class ClubListViewController final : public ForumListController, public SignedInScreen {
public:
    const std::vector<std::shared_ptr<Club>>& tableData() const { return m_tableData; }

    // The row's join button: asks, then follows the row's club.
    void jionAction(const std::shared_ptr<Club>& club);

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    std::shared_ptr<NetworkHeader> requestPage(const std::string& page,
                                               const std::string& more) override;
    void pageArrived(const std::shared_ptr<NetworkHeader>& header, bool more) override;
    void otherFinished(const std::shared_ptr<NetworkHeader>& header) override;

private:
    std::vector<std::shared_ptr<Club>> m_tableData;
};
