/*
 * Declares the detail screen for one meeting, which can act as data source and delegate for its
 * own table. The opener hands over the meeting and its type through the two setters. The type
 * decides whether the meeting counts as upcoming. A picked date comes back as seconds and is kept
 * as text in the reminder format.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZBaseViewController.h"
#include "platform/DateFormatter.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class Meeting;

namespace platform {
class DatePickerSheet;
} // namespace platform

// "会议详情": one meeting; an upcoming one ("now") takes reminders, each a local notification
// at the chosen minute.
class MeetDetialVC final : public QZBaseViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public SignedInScreen {
public:
    // HH counts on the 24-hour clock, so three in the afternoon reads 15:00, and no AM or PM mark
    // is needed to tell it from the morning.
    static constexpr const char* kReminderFormat = "yyyy年MM月dd日 HH:mm";

    MeetDetialVC();
    ~MeetDetialVC() override;

    // Only the pointer is stored, so the screen shares the Meeting object with the caller and
    // keeps it alive.
    void setMeetingData(std::shared_ptr<Meeting> meeting) { m_meetingData = std::move(meeting); }
    void setMeetingType(const std::string& type) { m_meetingType = type; }
    const std::string& meetingType() const { return m_meetingType; }

    void showDatePickerAction();
    // The picker's answer (seconds since 1970).
    void dateSelected(double date);
    void remindLocal();

    const std::string& remindTime() const { return m_remindTime; }
    const std::shared_ptr<platform::TableView>& detialTable() const { return m_detialTable; }
    const std::shared_ptr<platform::DatePickerSheet>& actionSheetPicker() const {
        return m_actionSheetPicker;
    }
    // The value shown in a row ("" outside the table).
    std::string valueAt(platform::IndexPath indexPath) const;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // The match is exact and case-sensitive: "history", an unset type or any other text counts as
    // not upcoming.
    bool isNow() const { return m_meetingType == "now"; }
    std::string labelAt(platform::IndexPath indexPath) const;
    std::string dayText(const std::string& pattern) const;

    std::shared_ptr<Meeting> m_meetingData;
    std::string m_meetingType;
    std::vector<std::string> m_titleArr;
    std::shared_ptr<platform::TableView> m_detialTable;
    // The pattern stops at minutes, so a pick at 09:30:45 is written as 09:30 and the seconds are
    // lost in the text.
    platform::DateFormatter m_format{kReminderFormat};
    std::string m_remindTime;
    std::shared_ptr<platform::DatePickerSheet> m_actionSheetPicker;
};
