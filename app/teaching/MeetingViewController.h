/*
 * Declares the meeting schedule screen, which owns a button strip and one list per tab. It sends
 * the requests and receives their replies itself. The paging position and the request tracker
 * exist once and serve whichever tab is selected.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/CurrentRequest.h"
#include "app/base/QZBaseViewController.h"

#include <memory>
#include <string>
#include <vector>

class ButtonStrip;
class Meeting;
class MeetingList;

namespace platform {
class Label;
} // namespace platform

// "会议日程": upcoming and past meetings in two tabs, paged by the day of the last meeting shown
// and the ids already shown on that day; a meeting opens its detail.
class MeetingViewController final : public QZBaseViewController, public SignedInScreen {
public:
    // The values equal the button positions in the strip and are passed to it as indexes, so they
    // must not be renumbered alone.
    enum Tab { Now = 0, History = 1 };

    MeetingViewController();
    ~MeetingViewController() override;

    void now();
    void history();
    void firstRequst();
    void moreRequst(const std::string& more, const std::string& idArr);
    void firstRefresh();
    void refreshTable();
    void loadMoreDataToTable();
    void getMoreTagAndIdArr(const std::vector<std::shared_ptr<Meeting>>& meetings);

    Tab selectedTab() const;
    // Both lists are created in viewDidLoad, so this must not be called before the view has
    // loaded.
    const MeetingList& list(Tab tab) const { return tab == Now ? *m_nowList : *m_historyList; }
    const std::string& moreTag() const { return m_moreTag; }
    const std::string& searchStr() const { return m_searchStr; }
    const std::shared_ptr<platform::Label>& noDataLabel() const { return m_noDataLabel; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    MeetingList& selectedList() const;
    void showTab(Tab tab);
    void open(const std::shared_ptr<Meeting>& meeting, Tab tab);

    std::unique_ptr<ButtonStrip> m_tabs;
    std::unique_ptr<MeetingList> m_nowList;
    std::unique_ptr<MeetingList> m_historyList;
    std::shared_ptr<platform::Label> m_noDataLabel;
    // The day of the last meeting in the list that was filled last, as text.
    std::string m_moreTag;
    // The ids of that day's meetings, joined by commas without spaces.
    std::string m_searchStr;
    CurrentRequest m_page;
};
