/*
 * Shows one meeting in a two-section table and, when isNow() holds, lets the user set a reminder
 * for it. labelAt() and valueAt() supply the two halves of a row and must agree on row numbers.
 * The reminder runs from the footer button through showDatePickerAction() to dateSelected(), which
 * stores the chosen time as text, reloads the table and calls remindLocal() to schedule a
 * notification. m_format and m_remindTime carry the state between these steps.
 */
#include "app/teaching/MeetDetialVC.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/model/Meeting.h"
#include "app/teaching/CampusTime.h"
#include "app/ui/ValueRowHeight.h"
#include "platform/LocalNotification.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/LocalNotificationScheduler.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr const char* kCellId = "Cell";
constexpr double kValueFont = 14;
// Both row constants are positions in m_titleArr within section 0, so they must move with the
// captions listed in viewDidLoad.
constexpr int kTimeRow = 2;
constexpr int kReminderRow = 4;

} // namespace

MeetDetialVC::MeetDetialVC() = default;

MeetDetialVC::~MeetDetialVC() {
    // The picker's callback holds a bare this pointer, so a sheet still on display is cancelled
    // before the object goes away.
    if (m_actionSheetPicker && m_actionSheetPicker->isShown())
        m_actionSheetPicker->cancel();
}

void MeetDetialVC::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("会议详情");
    // The order here is that of the cases in valueAt(). The list's size is also the row count of
    // section 0: 4 rows, or 5 with the reminder row.
    m_titleArr = {"会议主题", "主办单位", "时    间", "地    点"};
    if (isNow())
        m_titleArr.emplace_back("提醒时间");
    m_detialTable = TableFactory::make({.frame = view()->bounds(),
                                        .style = platform::TableViewStyle::Grouped,
                                        .dataSource = this,
                                        .delegate = this,
                                        .name = "DetialTable",
                                        .flexible = true});
    if (isNow()) {
        auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 44});
        footer->setBackgroundColor(platform::Color::clearColor());
        auto button = std::make_shared<platform::Button>(platform::Rect{10, 10, 300, 40});
        button->setName("remindButton");
        button->setTitle("添加提醒");
        button->setTitleFont(platform::Font::systemFont(17));
        button->setTitleColor(platform::Color::whiteColor());
        button->setBackgroundImage(
            platform::Image::named("loginBtn.png").resizableImage({20, 5, 20, 5}));
        button->addAction(platform::ControlEvent::TouchUpInside,
                          [this] { showDatePickerAction(); });
        footer->addSubview(button);
        m_detialTable->setTableFooterView(footer);
    }
    view()->addSubview(m_detialTable);
}

// Formats the day of the meeting with the given pattern. The stored date is in milliseconds and is
// turned into seconds first; no meeting or an unusable date gives an empty string.
std::string MeetDetialVC::dayText(const std::string& pattern) const {
    if (!m_meetingData)
        return {};
    const auto seconds = CampusTime::secondsOfMillis(m_meetingData->holdDate());
    return seconds ? platform::DateFormatter(pattern).stringFromDate(*seconds) : std::string();
}

// Section 1 has a single fixed caption and doesn't use m_titleArr; a row beyond the captions gets
// an empty one.
std::string MeetDetialVC::labelAt(platform::IndexPath indexPath) const {
    if (indexPath.section == 1)
        return indexPath.row == 0 ? "出席人员" : "";
    const auto row = rowIndex(indexPath);
    return indexPath.section == 0 && row < m_titleArr.size() ? m_titleArr[row] : "";
}

std::string MeetDetialVC::valueAt(platform::IndexPath indexPath) const {
    if (!m_meetingData)
        return {};
    const Meeting& meeting = *m_meetingData;
    if (indexPath.section == 1)
        return indexPath.row == 0 ? meeting.attendance() : "";
    if (indexPath.section != 0)
        return {};
    switch (indexPath.row) {
    case 0:
        return meeting.meetingContent();
    case 1:
        return meeting.organizers();
    // Joins day, weekday and start time with single spaces. A weekday name that chineseWeekday()
    // doesn't map becomes empty, which leaves two spaces between day and time, as in "2024-05-06
    // 09:00".
    case kTimeRow: {
        const auto seconds = CampusTime::secondsOfMillis(meeting.holdDate());
        const std::string weekday =
            seconds ? CampusTime::chineseWeekday(
                          platform::DateFormatter("EEEE").stringFromDate(*seconds))
                          .value_or("")
                    : "";
        return dayText("yyyy-MM-dd") + " " + weekday + " " + meeting.startTime();
    }
    case 3:
        return meeting.address();
    // The text stays empty until a time has been picked.
    case kReminderRow:
        return isNow() ? m_remindTime : "";
    default:
        return {};
    }
}

int MeetDetialVC::numberOfSectionsInTableView(platform::TableView&) {
    return 2;
}

int MeetDetialVC::numberOfRowsInSection(platform::TableView&, int section) {
    return section == 0 ? static_cast<int>(m_titleArr.size()) : 1;
}

std::shared_ptr<platform::TableViewCell>
MeetDetialVC::cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value2,
                                                         kCellId);
    cell->textLabel()->setText(labelAt(indexPath));
    cell->textLabel()->setTextAlignment(platform::TextAlignment::Left);
    const auto& value = cell->detailTextLabel();
    value->setText(valueAt(indexPath));
    value->setFont(platform::Font::systemFont(kValueFont));
    // Zero lifts the line limit, so a long subject or attendance list wraps;
    // heightForRowAtIndexPath() makes the room for it.
    value->setNumberOfLines(0);
    value->setLineBreakMode(platform::LineBreakMode::WordWrap);
    value->setTextAlignment(platform::TextAlignment::Left);
    return cell;
}

// The reminder row has a fixed height. Other rows are measured from their text with kValueFont,
// the size the cell also uses, so a font change has to go through that constant to keep text and
// height in step.
double MeetDetialVC::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) {
    if (indexPath.section == 0 && indexPath.row == kReminderRow)
        return 45;
    std::string text = valueAt(indexPath);
    if (indexPath.section == 0 && indexPath.row == kTimeRow && m_meetingData)
        text = dayText("yyyy/MM/dd") + " " + m_meetingData->startTime();
    return ValueRowHeight::of(text, kValueFont, 35);
}

double MeetDetialVC::heightForHeaderInSection(platform::TableView&, int) {
    return 13;
}

void MeetDetialVC::didSelectRowAtIndexPath(platform::TableView& tableView,
                                           platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void MeetDetialVC::showDatePickerAction() {
    // Set before the sheet opens, because dateSelected() and remindLocal() both rely on this
    // formatter.
    m_format = platform::DateFormatter(kReminderFormat);
    // The sheet is given the footer's first subview, the reminder button, as its origin; without a
    // footer the pointer stays empty.
    std::weak_ptr<platform::View> origin;
    if (const auto& footer = m_detialTable->tableFooterView();
        footer && !footer->subviews().empty())
        origin = footer->subviews().front();
    m_actionSheetPicker = platform::DatePickerSheet::showPickerWithTitle(
        "选择时间", platform::DatePickerMode::DateAndTime, platform::DateFormatter::now(),
        [this](double date, platform::View*) { dateSelected(date); }, {}, origin);
}

// The text is stored first because both following calls read it: the reload to show it in the
// reminder row, remindLocal() to work out when to fire.
void MeetDetialVC::dateSelected(double date) {
    m_remindTime = m_format.stringFromDate(date);
    m_detialTable->reloadData();
    remindLocal();
}

void MeetDetialVC::remindLocal() {
    // The time is parsed back from the displayed text with the formatter that wrote it, so the
    // notification follows what the row shows and any part of the picked date that the format
    // omits is dropped. Text that can't be parsed, or a missing meeting, schedules nothing.
    const auto fireDate = m_format.dateFromString(m_remindTime);
    if (!fireDate || !m_meetingData)
        return;
    platform::LocalNotification reminder;
    reminder.fireDate = *fireDate;
    reminder.timeZone = std::nullopt;
    reminder.soundName = "default";
    reminder.alertBody = "会议日程提醒:" + m_meetingData->meetingContent();
    reminder.alertAction = "查看详情";
    reminder.hasAction = true;
    // Sets the badge to 1 outright; it isn't a running count of reminders.
    reminder.applicationIconBadgeNumber = 1;
    reminder.userInfo = {{"key", "value"}};
    platform::LocalNotificationScheduler::shared().scheduleLocalNotification(reminder);
}
