/*
 * Shows the timetable of one teaching week, a day at a time. Loading asks for the teaching week;
 * its answer sets the title, the date strip and the week list, and starts the request for the
 * lessons. Their answer fills m_titleArr with the whole week, from which sortTitle builds
 * m_classTableData, the rows of the selected weekday. Tapping a weekday only filters again, while
 * choosing another week clears both lists and sends a new request.
 */
#include "app/teaching/ClassTableViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/ClassTable.h"
#include "app/model/SingleWeek.h"
#include "app/model/TeachWeek.h"
#include "app/teaching/CampusTime.h"
#include "app/teaching/ChoiceList.h"
#include "app/teaching/ClassTableCell.h"
#include "app/teaching/ClassTableDetialViewController.h"
#include "app/teaching/LoginAccount.h"
#include "app/teaching/Periods.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/DateFormatter.h"
#include "platform/Log.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

// The strip is 50 high: dates take the upper 20 and weekday buttons the lower 30. Column i starts
// at 34 + 41 * i, so Wednesday (i = 2) starts at 116.
constexpr double kStripHeight = 50;
constexpr double kDayLeft = 34;
constexpr double kDayWidth = 41;
constexpr double kDayHeight = 20;
constexpr double kWeekListWidth = 120;
constexpr const char* kWeekdayTitles[] = {"一", "二", "三", "四", "五", "六", "日"};
const platform::Color kGrey = platform::Color(112 / 255.0, 112 / 255.0, 112 / 255.0, 1);
constexpr const char* kNoTimetable = "课表获取失败，请稍候重试";

} // namespace

ClassTableViewController::ClassTableViewController() = default;

ClassTableViewController::~ClassTableViewController() = default;

void ClassTableViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    auto item = CVUICreator::createRightItemWithImage("sandwich", "", [this] { showWeek(); });
    item->customView()->setName("weekListButton");
    navigationItem().setRightBarButtonItem(item);

    const auto bounds = view()->bounds();
    // Has to come before the selection at the end of this method, which uses the first button that
    // buildStrip creates.
    buildStrip();
    m_classTableView = TableFactory::make(
        {.frame = platform::Rect{0, kStripHeight, bounds.width, bounds.height - kStripHeight},
         .dataSource = this,
         .delegate = this,
         .name = "classTableView",
         .flexible = true,
         .noEmptyRows = true,
         .parent = view().get()});
    m_classTableView->setRowHeight(44);

    m_weekList = std::make_unique<ChoiceList>(
        ChoiceList::Style{.name = "weekTableView",
                          .frame = {bounds.width - kWeekListWidth, 0, kWeekListWidth,
                                    std::min(bounds.height, 36.0 * 10)},
                          .rowHeight = 36,
                          .fontSize = 15},
        [this](int row) { chooseWeek(row); });
    // Added after the strip and the table, so the list and its cover lie over both.
    m_weekList->addTo(*view());

    requestTeachingWeek();
    // Monday is the day shown first; without a selected button sortTitle would look for lessons
    // with an empty weekday.
    m_weekdayButtons.front()->setSelected(true);
}

void ClassTableViewController::buildStrip() {
    const auto bounds = view()->bounds();
    m_weekScrollView =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 0, bounds.width, kStripHeight});
    m_weekScrollView->setName("weekScrollView");
    m_weekScrollView->setBackgroundColor(platform::Color::whiteColor());
    m_monthLabel = std::make_shared<platform::Label>(platform::Rect{0, 0, kDayLeft, kStripHeight});
    m_monthLabel->setName("monthLabel");
    m_monthLabel->setFont(platform::Font::systemFont(13));
    m_monthLabel->setTextAlignment(platform::TextAlignment::Center);
    m_weekScrollView->addSubview(m_monthLabel);
    for (int i = 0; i < 7; ++i) {
        auto button = std::make_shared<platform::Button>(platform::Rect{
            kDayLeft + kDayWidth * i, kDayHeight, kDayWidth, kStripHeight - kDayHeight});
        button->setName(i == 0 ? "mondayBtn" : "weekdayBtn" + std::to_string(i + 1));
        // Tags run from 1 for Monday to 7 for Sunday. They tie a button to the date label above it
        // and, as text, to a lesson's week().
        button->setTag(i + 1);
        button->setTitle(kWeekdayTitles[i]);
        button->setTitleFont(platform::Font::systemFont(15));
        button->setTitleColor(kGrey);
        button->setTitleColor(platform::Color::redColor(), platform::StateSelected);
        // The action captures a plain pointer, because a shared one stored in the button's own
        // action would keep the button alive forever.
        platform::Button* sender = button.get();
        button->addAction(platform::ControlEvent::TouchUpInside,
                          [this, sender] { weekChang(*sender); });
        m_weekScrollView->addSubview(button);
        m_weekdayButtons.push_back(std::move(button));
    }
    view()->addSubview(m_weekScrollView);
}

void ClassTableViewController::requestTeachingWeek() {
    gNetworkManager().getTeachWeek("", this);
}

void ClassTableViewController::requestCurrentClassDate(const std::string& studentNum,
                                                       const std::string& time,
                                                       const std::string& week) {
    // Each lesson request is handed to m_lessons, which networkFinished asks whether an answer is
    // still the current one.
    m_lessons.track(gNetworkManager().getClassTable(studentNum, time, week, this));
}

void ClassTableViewController::showWeek() {
    m_weekList->show();
}

void ClassTableViewController::hiddenWeekView() {
    m_weekList->hide();
}

// Builds the text used both as list label and as check mark, "5" giving "第05周". ChoiceList
// compares whole texts, so both have to come from here.
std::string ClassTableViewController::weekOrser(const SingleWeek& week) {
    return "第" + CampusTime::fillZero(week.teachWeek()) + "周";
}

void ClassTableViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    switch (reqTypeOf(*header)) {
    case ReqType::TeachWeek:
        showTeachWeek(header);
        break;
    case ReqType::ClassTable:
        // After quick changes of week several answers may be under way; one that is not current is
        // dropped, so it cannot fill the table under another week's title.
        if (m_lessons.isCurrent(*header))
            showLessons(header);
        break;
    default:
        break;
    }
}

void ClassTableViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {}

void ClassTableViewController::showTeachWeek(const std::shared_ptr<NetworkHeader>& header) {
    const auto* weeks = header->dataList<TeachWeek>();
    // Without a usable first entry the user gets a message, and the title, strip and week list
    // stay as they were.
    if (!weeks || weeks->empty() || !weeks->front()) {
        Dialog::simpleToast(kNoTimetable);
        return;
    }
    m_teachWeekDetial = weeks->front();
    const TeachWeek& week = *m_teachWeekDetial;
    setTitle("第" + week.curTeachWeek() + "周");
    // A temporary week holding only the number sends the current week through weekOrser, so the
    // mark matches its label; the title above uses the number without a leading zero.
    SingleWeek current;
    current.setTeachWeek(week.curTeachWeek());
    m_weekList->setChecked(weekOrser(current));
    // loadTopDateView takes only ten characters, hence the padding: 2024, 3 and 5 give
    // "2024-03-05". The lesson request below sends the parts unpadded, as "2024-3-5".
    const std::string date = week.year() + "-" + CampusTime::fillZero(week.month()) + "-" +
                             CampusTime::fillZero(week.day());
    loadTopDateView(date);
    if (!week.year().empty())
        requestCurrentClassDate(LoginAccount::current(),
                                week.year() + "-" + week.month() + "-" + week.day(),
                                week.curTeachWeek());
    else
        Dialog::simpleToast(kNoTimetable);
    m_weekArr = week.dateTeachWeekList();
    std::vector<std::string> labels;
    // A null week still gets an empty label, so that row n of the list stays entry n of m_weekArr,
    // which chooseWeek relies on.
    for (const auto& single : m_weekArr)
        labels.push_back(single ? weekOrser(*single) : std::string());
    m_weekList->setLabels(std::move(labels));
}

void ClassTableViewController::showLessons(const std::shared_ptr<NetworkHeader>& header) {
    const auto* lessons = header->dataList<ClassTable>();
    if (lessons && !lessons->empty()) {
        m_titleArr = *lessons;
        sortTitle();
    } else {
        // An answer without lessons empties both lists, and the table falls back to the bare
        // period rows.
        m_classTableData.clear();
        m_titleArr.clear();
    }
    m_classTableView->reloadData();
    m_weekList->tableView()->reloadData();
}

// Returns the tag of the selected button, or 0 when none is selected; weekChang leaves just one
// selected.
int ClassTableViewController::chosenWeekday() const {
    int chosen = 0;
    for (const auto& button : m_weekdayButtons)
        if (button->isSelected())
            chosen = button->tag();
    return chosen;
}

// Rebuilds the day's rows in two passes. The first picks the lessons of the chosen weekday and
// enters their periods in a PeriodRows; the second walks the resulting pieces and puts a lesson or
// a placeholder at each. m_classTableData thus has one entry per piece, and a table row can index
// it directly.
void ClassTableViewController::sortTitle() {
    const int chosen = chosenWeekday();
    const std::string weekday = chosen == 0 ? std::string() : std::to_string(chosen);
    std::vector<std::shared_ptr<ClassTable>> dayLessons;
    PeriodRows rows;
    for (const auto& lesson : m_titleArr) {
        // A comparison of texts: with Wednesday selected, "3" matches but "03" would not.
        if (!lesson || lesson->week() != weekday)
            continue;
        dayLessons.push_back(lesson);
        // When replace refuses the lesson's node, the lesson stays in dayLessons but appears only
        // if some piece equals its attendNode.
        if (!rows.replace(lesson->attendClassNode(), lesson->attendNode()))
            platform::Log::debug("课程节次不在节次表中: " + lesson->attendClassNode());
    }
    m_classTableData.clear();
    for (const auto& piece : rows.rows()) {
        // The first lesson with this attendNode wins; a second one with the same text gets no row
        // of its own.
        const auto it = std::find_if(dayLessons.begin(), dayLessons.end(), [&](const auto& lesson) {
            return lesson->attendNode() == piece;
        });
        if (it != dayLessons.end()) {
            m_classTableData.push_back(*it);
        } else {
            // A free period becomes a ClassTable without a course, which the cell draws as a label
            // only and a tap ignores. The piece is padded for display, "5" to "05", after the
            // comparison has used it unpadded.
            auto placeholder = std::make_shared<ClassTable>();
            placeholder->setAttendNode(CampusTime::fillZero(piece));
            m_classTableData.push_back(std::move(placeholder));
        }
    }
    m_classTableView->reloadData();
}

void ClassTableViewController::chooseWeek(int row) {
    // An empty entry of the week list ends here, with the list still open and nothing changed.
    const auto week = recordAt(m_weekArr, {0, row});
    if (!week)
        return;
    const std::string label = weekOrser(*week);
    setTitle(label);
    m_weekList->setChecked(label);
    m_weekList->hide();
    // Runs before weekChang below, because it replaces the date labels with grey ones; the other
    // way round Monday's date would lose its red.
    loadTopDateView(week->weekOfDay());
    // The lessons of the week shown so far do not stand under the new week's title.
    m_titleArr.clear();
    m_classTableData.clear();
    // Goes back to Monday. With m_titleArr already empty this only recolours the strip and does
    // not build rows from the old week.
    weekChang(*m_weekdayButtons.front());
    m_classTableView->reloadData();
    // The week's own day text serves both the strip and the request.
    requestCurrentClassDate(LoginAccount::current(), week->weekOfDay(), week->teachWeek());
}

// Selects by tag, so the button and the date label of the same column turn red together and the
// rest go back to grey.
void ClassTableViewController::weekChang(const platform::Button& sender) {
    for (const auto& button : m_weekdayButtons)
        button->setSelected(button->tag() == sender.tag());
    for (const auto& label : m_dayLabels)
        label->setTextColor(label->tag() == sender.tag() ? platform::Color::redColor() : kGrey);
    platform::Log::debug("按钮tag：" + std::to_string(sender.tag()));
    // While no lessons are held there is nothing to filter, and the table keeps its plain period
    // rows.
    if (!m_titleArr.empty())
        sortTitle();
}

void ClassTableViewController::loadTopDateView(const std::string& date) {
    // Only a whole "yyyy-MM-dd" redraws the strip; anything else leaves it as it was.
    const auto base =
        platform::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(date + " 08:00:00");
    if (!base || date.size() != 10)
        return;
    // Characters 5 and 6 are the month: "2024-03-05" gives "03月".
    m_monthLabel->setText(date.substr(5, 2) + "月");
    const platform::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    // The old labels have to leave the scroll view before the vector lets go of them; otherwise
    // the new dates would be drawn over the old ones.
    for (const auto& label : m_dayLabels)
        label->removeFromSuperview();
    m_dayLabels.clear();
    for (int i = 0; i < 8; ++i) {
        // Counting from 08:00 keeps each step of 86400 seconds on the intended day even if a clock
        // change moves it by an hour. From 2024-03-04, i = 2 gives "2024-03-06 08:00:00", of which
        // "06" is shown.
        const std::string text = format.stringFromDate(*base + 86400.0 * i);
        auto label = std::make_shared<platform::Label>(
            platform::Rect{kDayLeft + kDayWidth * i, 0, kDayWidth, kDayHeight});
        label->setText(text.size() >= 10 ? text.substr(8, 2) : std::string());
        label->setFont(platform::Font::systemFont(14));
        label->setTextColor(kGrey);
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setTag(i + 1);
        m_weekScrollView->addSubview(label);
        m_dayLabels.push_back(std::move(label));
    }
}

std::vector<std::string> ClassTableViewController::dayTexts() const {
    std::vector<std::string> texts;
    for (const auto& label : m_dayLabels)
        texts.push_back(label->text());
    return texts;
}

int ClassTableViewController::numberOfRowsInSection(platform::TableView&, int) {
    // With no rows built, before the first answer or after an empty one, the table still shows
    // kPeriods numbered periods.
    return m_classTableData.empty() ? kPeriods : static_cast<int>(m_classTableData.size());
}

std::shared_ptr<platform::TableViewCell>
ClassTableViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath indexPath) {
    auto cell = reusableCell<ClassTableCell>(tableView);
    // Matches the fallback in numberOfRowsInSection: row 0 shows "01" and no lesson.
    if (m_classTableData.empty())
        cell->showPeriod(CampusTime::fillZero(std::to_string(indexPath.row + 1)));
    else if (const auto lesson = recordAt(m_classTableData, indexPath))
        cell->showLesson(*lesson);
    return cell;
}

void ClassTableViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                       platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto lesson = recordAt(m_classTableData, indexPath);
    // Only rows with a course open the detail screen; free periods just lose their highlight.
    if (!lesson || lesson->courseName().empty())
        return;
    auto detail = std::make_shared<ClassTableDetialViewController>();
    // The lesson is set before the push, so the detail screen has it when its view loads.
    detail->setDetialClassTable(lesson);
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}
