/*
 * A table screen built around one vector of clubs, which the page hooks fill and the table
 * callbacks read. The hooks override ForumListController's and stay protected, while the table
 * callbacks are public.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/forum/ForumListController.h"

class MyClub;

// "我的社团": the clubs the user follows, read again on each appearance.
class ClubViewController final : public ForumListController, public SignedInScreen {
public:
    const std::vector<std::shared_ptr<MyClub>>& tableData() const { return m_tableData; }

    void joinOn();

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
    // requestPage ignores its page arguments and asks for the whole list, so there is no next page
    // to offer.
    bool pagesMore() const override { return false; }

private:
    // Kept in display order, as a table row is used directly as the index into it.
    std::vector<std::shared_ptr<MyClub>> m_tableData;
};
