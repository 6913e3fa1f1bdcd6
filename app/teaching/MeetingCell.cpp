/*
 * Builds and fills a 70-point meeting row with a 64-point date column at the left and two lines of
 * text beside it. The constructor creates the labels once. showMeeting then writes every one of
 * them, so a reused cell keeps nothing of the meeting it showed before.
 */
#include "app/teaching/MeetingCell.h"

#include "app/model/Meeting.h"
#include "app/teaching/CampusTime.h"

#include <charconv>

MeetingCell::MeetingCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 70});
    using platform::TextAlignment;
    m_monthLabel = platform::Label::named("monthLabel", {0, 6, 64, 16}, 12, TextAlignment::Center);
    m_timeLable = platform::Label::named("timeLable", {0, 22, 64, 28}, 24, TextAlignment::Center);
    m_timeLable->setTextColor(platform::Color::fromRGB(32, 150, 174));
    m_weekLabel = platform::Label::named("weekLabel", {0, 50, 64, 16}, 12, TextAlignment::Center);
    m_titleLable = platform::Label::named("titleLable", {72, 10, 238, 26}, 16, TextAlignment::Left);
    m_contentLable =
        platform::Label::named("contentLable", {72, 38, 238, 22}, 13, TextAlignment::Left);
    m_contentLable->setTextColor(platform::Color::darkGrayColor());
    for (const auto& view : {m_monthLabel, m_timeLable, m_weekLabel, m_titleLable, m_contentLable})
        contentView()->addSubview(view);
}

void MeetingCell::showMeeting(const Meeting& meeting) {
    m_titleLable->setText(meeting.meetingContent());
    m_contentLable->setText(meeting.address());
    const std::string day = CampusTime::dayOfMillis(meeting.holdDate());
    // The day of the month is taken by position: "2020-03-05" gives "05", and a text of eight
    // characters or fewer leaves the label blank.
    m_timeLable->setText(day.size() > 8 ? day.substr(8) : std::string());
    int month = 0;
    // Parsing drops the leading zero, so "03" becomes 3 and the label reads "3月". The length check
    // keeps both pointers inside the string.
    if (day.size() >= 7)
        std::from_chars(day.data() + 5, day.data() + 7, month);
    m_monthLabel->setText(day.size() >= 7 ? std::to_string(month) + "月" : std::string());
    const auto seconds = CampusTime::secondsOfMillis(meeting.holdDate());
    m_weekLabel->setText(seconds ? CampusTime::weekdayOf(*seconds) : std::string());
}
