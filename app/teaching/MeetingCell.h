/*
 * Declares the table row for a meeting. The labels are created with the cell and refilled by
 * showMeeting, so one cell can serve many meetings in turn.
 */
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class Meeting;

// A meeting: its day (month, day of the month, weekday) beside its subject and place.
class MeetingCell final : public platform::TableViewCell {
public:
    // The constructor passes this identifier to the base class, so changing it here changes it for
    // every cell.
    static constexpr const char* kReuseIdentifier = "meetingCellID";

    MeetingCell();
    // Reads the meeting during the call and keeps no reference to it.
    void showMeeting(const Meeting& meeting);

    const std::shared_ptr<platform::Label>& titleLable() const { return m_titleLable; }
    const std::shared_ptr<platform::Label>& contentLable() const { return m_contentLable; }
    const std::shared_ptr<platform::Label>& timeLable() const { return m_timeLable; }
    const std::shared_ptr<platform::Label>& monthLabel() const { return m_monthLabel; }
    const std::shared_ptr<platform::Label>& weekLabel() const { return m_weekLabel; }

private:
    std::shared_ptr<platform::Label> m_titleLable;
    std::shared_ptr<platform::Label> m_contentLable;
    std::shared_ptr<platform::Label> m_timeLable;
    std::shared_ptr<platform::Label> m_monthLabel;
    std::shared_ptr<platform::Label> m_weekLabel;
};
