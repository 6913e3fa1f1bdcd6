/*
 * Shows a month calendar with the entries of one day below it: the user's own schedule, or a
 * campus duty rota when m_onDuty is set. Each request fills the list for its mode, m_schedule or
 * m_rota, and currentDayDuty() filters it into the day list that the table reads. A new month or
 * campus goes through request(), which empties all four lists first. The chosen campus is kept in
 * the preferences and sent as a type tag, so it has to be stored before changeArea() reads it.
 */
#include "app/teaching/CalendarViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/Duty.h"
#include "app/model/OnDuty.h"
#include "app/teaching/CampusTime.h"
#include "app/teaching/ChoiceList.h"
#include "app/teaching/ClaendarCell.h"
#include "app/teaching/DutyDetialViewController.h"
#include "app/teaching/LoginAccount.h"
#include "app/teaching/OnDutyCell.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "app/ui/PhoneHandoff.h"
#include "platform/Preferences.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"

namespace {

// The grey of rows 0, 2, 4 and so on; the rows between are white.
const platform::Color kEvenRow = platform::Color(0.969, 0.969, 0.969, 1);

// The entries of the list whose day text is day, in list order.
template <class Entry, class DayOf>
std::vector<std::shared_ptr<Entry>> entriesOfDay(const std::vector<std::shared_ptr<Entry>>& list,
                                                 const std::string& day, DayOf dayOf) {
    std::vector<std::shared_ptr<Entry>> entries;
    // An empty day matches nothing; without that check it would match entries whose own day text
    // is empty.
    for (const auto& entry : list)
        if (entry && !day.empty() && dayOf(*entry) == day)
            entries.push_back(entry);
    return entries;
}

} // namespace

CalendarViewController::CalendarViewController() = default;

CalendarViewController::~CalendarViewController() = default;

// Takes effect fully only before the view loads, since viewDidLoad() picks the title and the
// campus button by this mode. "YES", "1" and "true" turn it on, any other value turns it off, and
// other names are ignored.
void CalendarViewController::setSetting(const std::string& name, const std::string& value) {
    if (name == "onDuty")
        setOnDuty(value == "YES" || value == "1" || value == "true");
}

std::string CalendarViewController::storedArea() {
    return platform::Preferences::standard().stringForKey(kSelectedArea).value_or("");
}

// Any text but kYunShan gives "1", also the empty one, so the tag is never empty.
std::string CalendarViewController::tagOfArea(const std::string& area) {
    return area == kYunShan ? "2" : "1";
}

void CalendarViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    if (m_onDuty) {
        const std::string area = storedArea();
        setTitle(area.empty() ? kQingTong : area);
        // Taken from the title rather than the store, so the campus shown and the one asked for
        // agree even when none is stored.
        m_typeTag = tagOfArea(title());
        auto item = CVUICreator::createRightItemWithImage("sandwich", "", [this] { selectArea(); });
        item->customView()->setName("areaButton");
        navigationItem().setRightBarButtonItem(item);
    } else {
        setTitle("我的日程");
    }
    const auto bounds = view()->bounds();
    m_calendar = std::make_shared<platform::CalendarView>();
    m_calendar->setDelegate(this);
    view()->addSubview(m_calendar);
    // The table begins where the calendar ends, so the calendar has to be created first.
    const double top = m_calendar->frame().height;
    m_scheListShowView =
        TableFactory::make({.frame = platform::Rect{0, top, bounds.width, bounds.height - top - 40},
                            .dataSource = this,
                            .delegate = this,
                            .name = "scheListShowView",
                            .flexible = true,
                            .backgroundColor = platform::Color::clearColor(),
                            .parent = view().get()});
    m_scheListShowView->setRowHeight(44);
    m_scheListShowView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    // Made in both modes but added to the view only for the rota, the one mode with a campus to
    // choose.
    m_areaList = std::make_unique<ChoiceList>(ChoiceList::Style{.name = "areaTableView",
                                                                .frame = {0, 0, bounds.width, 88},
                                                                .rowHeight = 44,
                                                                .fontSize = 17,
                                                                .covering = false},
                                              [this](int row) { chooseArea(row); });
    m_areaList->setLabels({kQingTong, kYunShan});
    m_areaList->setChecked(storedArea());
    if (m_onDuty)
        m_areaList->addTo(*view());
    // Comes last because request() reloads the table, which must exist by then.
    firstGetData();
}

void CalendarViewController::firstGetData() {
    request(CampusTime::millisText(platform::DateFormatter::now()));
}

// Derives the tag from the stored campus, not from a parameter, so chooseArea() stores its choice
// before calling this.
void CalendarViewController::changeArea(const std::string& time) {
    m_typeTag = tagOfArea(storedArea());
    request(time);
}

void CalendarViewController::request(const std::string& time) {
    // What was held belongs to another month or campus: a new choice starts empty.
    m_schedule.clear();
    m_rota.clear();
    m_daySchedule.clear();
    m_dayRota.clear();
    // Reloaded at once, so the table does not go on asking for rows that the cleared lists no
    // longer have.
    m_scheListShowView->reloadData();
    if (m_onDuty && !m_typeTag.empty()) {
        // Tracking the request lets networkFinished() and networkFailed() tell its answer from
        // those of earlier requests.
        m_entries.track(gNetworkManager().onDuty(time, m_typeTag, this));
    } else {
        m_entries.track(gNetworkManager().getDutyData(LoginAccount::current(), time, this));
    }
    showWaitProgress();
}

void CalendarViewController::selectArea() {
    m_areaList->toggle();
}

void CalendarViewController::chooseArea(int row) {
    const auto& labels = m_areaList->labels();
    // The row is checked before the cast picks a label; one outside the list changes nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= labels.size())
        return;
    const std::string area = labels[static_cast<std::size_t>(row)];
    auto& store = platform::Preferences::standard();
    store.setString(kSelectedArea, area);
    store.synchronize();
    m_areaList->hide();
    m_typeTag = tagOfArea(area);
    // m_changeMonthStr is empty until the user first switches the month. After that a new campus
    // is loaded for the month on display, not for today.
    if (!m_changeMonthStr.empty())
        changeArea(m_changeMonthStr);
    else
        firstGetData();
    m_areaList->setChecked(area);
    setTitle(area);
}

// The month text is kept for a later change of campus, which asks for the same month again.
void CalendarViewController::switchedToMonth(platform::CalendarView& calendarView, int, double,
                                             bool) {
    const double moment = CampusTime::asGMTMidnight(calendarView.currentMonth());
    m_changeMonthStr = CampusTime::millisText(moment);
    request(m_changeMonthStr);
    // The lists were just emptied by request(), so this shows an empty day until the answer comes.
    currentDayDuty(moment);
}

// Needs no request, because the month's entries are already held and only have to be filtered.
void CalendarViewController::dateSelected(platform::CalendarView&, double date) {
    currentDayDuty(date);
}

// Compares days as text, so the formatter must write them just as the entries give them: Duty has
// the day ready in rq(), while OnDuty holds milliseconds that are converted first.
void CalendarViewController::currentDayDuty(double date) {
    const std::string day = m_formatter.stringFromDate(date);
    if (m_onDuty)
        m_dayRota = entriesOfDay(m_rota, day, [](const OnDuty& duty) {
            return CampusTime::dayOfMillis(duty.watchDate());
        });
    else
        m_daySchedule = entriesOfDay(m_schedule, day, [](const Duty& duty) { return duty.rq(); });
    m_scheListShowView->reloadData();
}

// Has to pick the same list as cellForRowAtIndexPath(), or the row count and the cells would
// disagree.
std::size_t CalendarViewController::dayEntryCount() const {
    return m_onDuty ? m_dayRota.size() : m_daySchedule.size();
}

void CalendarViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // After a quick change of month, the answer for the earlier one is dropped here. This happens
    // before the progress is hidden, so it stays up for the request still running.
    if (!header || !m_entries.isCurrent(*header))
        return;
    hideWaitProgress();
    if (reqTypeOf(*header) == ReqType::OnDuty) {
        // An empty answer needs no assignment, as request() has already cleared the list.
        if (const auto* rota = header->dataList<OnDuty>(); rota && !rota->empty())
            m_rota = *rota;
    } else if (reqTypeOf(*header) == ReqType::Duty) {
        if (const auto* schedule = header->dataList<Duty>(); schedule && !schedule->empty())
            m_schedule = *schedule;
    }
    // The day lists are copies made by filtering, so they must be built again once the month's
    // list is filled.
    currentDayDuty(platform::DateFormatter::now());
}

void CalendarViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // The failure of an outdated request must not hide the progress of the current one.
    if (header && m_entries.isCurrent(*header))
        hideWaitProgress();
}

void CalendarViewController::callClicked(int row) {
    // The duty is looked up at the tap, so the row refers to the day then on display; a row
    // without a record dials nothing.
    const auto duty = recordAt(m_dayRota, {0, row});
    if (duty)
        PhoneHandoff::dial(duty->watchPhone());
}

int CalendarViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(dayEntryCount());
}

std::shared_ptr<platform::TableViewCell>
CalendarViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                              platform::IndexPath indexPath) {
    std::shared_ptr<platform::TableViewCell> shown;
    if (m_onDuty) {
        auto cell = reusableCell<OnDutyCell>(tableView);
        if (const auto duty = recordAt(m_dayRota, indexPath))
            cell->showDuty(*duty);
        cell->callBtn()->setTag(indexPath.row);
        // A reused cell still has the action of its former row, and without this a tap would call
        // that row's number too.
        cell->callBtn()->removeActions(platform::ControlEvent::TouchUpInside);
        const int tag = indexPath.row;
        cell->callBtn()->addAction(platform::ControlEvent::TouchUpInside,
                                   [this, tag] { callClicked(tag); });
        shown = cell;
    } else {
        auto cell = reusableCell<ClaendarCell>(tableView);
        const auto entry = recordAt(m_daySchedule, indexPath);
        // Sets the text even without an entry, so a reused cell does not show the former one.
        cell->userNameL()->setText(entry ? entry->jdnr() : std::string());
        shown = cell;
    }
    // Set on every pass, because a reused cell may come from a row of the other colour.
    shown->contentView()->setBackgroundColor(
        indexPath.row % 2 == 0 ? kEvenRow : platform::Color::whiteColor());
    return shown;
}

void CalendarViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                     platform::IndexPath indexPath) {
    // Done before the mode check, so the highlight also goes away in the rota, where a row opens
    // nothing.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto entry = recordAt(m_daySchedule, indexPath);
    // Only schedule entries have a detail screen; rota rows act through their call button.
    if (m_onDuty || !entry)
        return;
    auto detail = std::make_shared<DutyDetialViewController>();
    detail->setDutyDetial(entry);
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}
