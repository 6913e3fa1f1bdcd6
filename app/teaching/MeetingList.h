#pragma once

#include "app/base/PullRefreshBands.h"
#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Meeting;

// The meetings of one tab in a table that refreshes when pulled down and asks for more when
// pulled up; the screen answers each pull and ends its indicator.
class MeetingList final : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    struct Handlers {
        PullRefreshBands::Actions pulls;
        std::function<void(const std::shared_ptr<Meeting>&)> open;
        std::function<void()> rowShown;
    };

    MeetingList(const std::string& name, const platform::Rect& frame, Handlers handlers);
    ~MeetingList() override;

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const PullRefreshBands& bands() const { return *m_bands; }
    const std::vector<std::shared_ptr<Meeting>>& meetings() const { return m_meetings; }
    void setMeetings(std::vector<std::shared_ptr<Meeting>> meetings);
    void append(const std::vector<std::shared_ptr<Meeting>>& meetings);
    void clear();

    // A reply came: the load under way ends, the present is the last refresh time, rows reload.
    void endLoading();
    // Both indicators end, the last refresh time stays (a pull whose answer is not awaited).
    void stopIndicators();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

private:
    Handlers m_handlers;
    std::shared_ptr<platform::TableView> m_tableView;
    std::unique_ptr<PullRefreshBands> m_bands;
    std::vector<std::shared_ptr<Meeting>> m_meetings;
};
