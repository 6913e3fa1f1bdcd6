/*
 * Lists events for a chosen type and month. Loading the view sets the current month and asks for
 * the types; their reply builds the tabs, picks the first one and starts the first event request.
 * A tab, a month from the picker or a pull-down then changes the selection or keeps it, and all of
 * them go through refreshTable, which checks the selection and sends the request. Replies come
 * back to networkFinished, where m_events lets only the current request fill the table.
 */
#include "app/anniversary/SchoolDayViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/anniversary/SchoolDayCell.h"
#include "app/anniversary/SchoolDayDetialViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/base/PullRefreshBands.h"
#include "app/base/TypeTabStrip.h"
#include "app/model/PatyType.h"
#include "app/model/SchoolDay.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StringPickerSheet.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kStripHeight = 40;

// The integer value of a text, 0 when it holds none.
int intValue(const std::string& text) {
    // strtol sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise turn a good number into 0.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Two kinds of too large: a number beyond long gives 0, while one that fits a 64-bit long but
    // not an int is clamped, so "3000000000" gives 2147483647 there.
    return errno == ERANGE ? 0 : static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// "2014-05" for May 2014.
std::string yearMonth(int year, int month) {
    char text[32];
    // The zero before a single-digit month keeps the form the same everywhere, which matters
    // because initStartDates finds the selected month by comparing these texts.
    std::snprintf(text, sizeof text, month < 10 ? "%d-0%d" : "%d-%d", year, month);
    return text;
}

std::string dotted(std::string month) {
    // Only for the button's title, "2014-05" becoming "2014.05"; the selection and the requests
    // keep the dash.
    std::replace(month.begin(), month.end(), '-', '.');
    return month;
}

} // namespace

SchoolDayViewController::SchoolDayViewController() {
    setTitle("校庆安排");
}

SchoolDayViewController::~SchoolDayViewController() = default;

void SchoolDayViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    // The strip is centred at its fixed width in the top 40 points, and the table takes the height
    // that is left below.
    m_typeSC = std::make_shared<platform::ScrollView>(platform::Rect{
        (bounds.width - TypeTabStrip::kWidth) / 2, 0, TypeTabStrip::kWidth, kStripHeight});
    m_typeSC->setName("typeSC");
    view()->addSubview(m_typeSC);

    m_tableView = TableFactory::makeScreenList(
        *view(), platform::Rect{0, kStripHeight, bounds.width, bounds.height - kStripHeight}, this,
        this);
    m_tableView->setAlwaysBounceVertical(true);
    // The bands work on the table, so it has to exist first. The action for more rows is left
    // empty: a reply replaces the whole list.
    m_bands = std::make_unique<PullRefreshBands>(
        m_tableView, PullRefreshBands::Actions{.refresh = [this] { refreshTable(); }, .more = {}});

    m_noDataLabel =
        std::make_shared<platform::Label>(platform::Rect{0, kStripHeight + 60, bounds.width, 30});
    m_noDataLabel->setName("noDataLabel");
    m_noDataLabel->setText("暂无校庆安排");
    m_noDataLabel->setTextAlignment(platform::TextAlignment::Center);
    m_noDataLabel->setTextColor(platform::Color::grayColor());
    // Hidden until a reply has really brought no events, so the page does not claim an empty list
    // while it is still loading.
    m_noDataLabel->setHidden(true);
    view()->addSubview(m_noDataLabel);

    m_tableData.clear();
    m_typeArr.clear();
    m_dateArr.clear();
    // Before the types are asked for, because their reply runs refreshTable, which needs a
    // selected month for types other than kNoMonthType.
    getCurrentMonth();
    gNetworkManager().patyTypes(this);
}

void SchoolDayViewController::getCurrentMonth() {
    const double now = platform::DateFormatter::now();
    m_year = intValue(platform::DateFormatter("yyyy").stringFromDate(now));
    const int month = intValue(platform::DateFormatter("M").stringFromDate(now));
    // In May this gives "05", m_currentMonthStr gives "5" and m_selectDateStr a text such as
    // "2014-05".
    m_monthStr = (month < 10 ? "0" : "") + std::to_string(month);
    m_currentMonthStr = std::to_string(month);
    m_selectDateStr = yearMonth(m_year, month);
}

void SchoolDayViewController::addTypesView() {
    m_typeSC->setBackgroundColor(platform::Color::fromRGB(240, 243, 247));
    m_typeSC->setUserInteractionEnabled(true);
    m_typeSC->setShowsHorizontalScrollIndicator(false);
    std::vector<TypeTabStrip::Tab> tabs;
    tabs.reserve(m_typeArr.size());
    // One tab per type in the same order, so the index the strip reports can be used directly in
    // m_typeArr.
    for (const auto& type : m_typeArr)
        tabs.push_back({.title = type ? type->typeName() : std::string(),
                        .tag = type ? intValue(type->typeId()) : 0});
    if (tabs.empty())
        return;
    // The id passes through an integer and back, so "01" becomes "1" and still matches
    // kNoMonthType. This line and the count below have to read the tabs before they are moved into
    // the strip.
    m_bulletinTypeId = std::to_string(tabs.front().tag);
    const std::size_t n = tabs.size();
    m_typeStrip = std::make_unique<TypeTabStrip>(m_typeSC, std::move(tabs),
                                                 [this](std::size_t index) { typeClicked(index); });
    // Six tabs or more get the arrow at the right; five do without it.
    if (n > 5) {
        auto arrow = std::make_shared<platform::Button>(platform::Rect{303, 10, 12, 20});
        arrow->setName("typeArrow");
        arrow->setImage(platform::Image::named("fangxiang.png"));
        view()->addSubview(arrow);
    }
    // Loads the first tab's events without waiting for a tap.
    refreshTable();
}

void SchoolDayViewController::typeClicked(std::size_t index) {
    if (index >= m_typeArr.size())
        return;
    const PatyType* type = m_typeArr[index].get();
    // The earlier tab's rows go at once, not when the new page comes.
    m_tableData.clear();
    m_tableView->reloadData();
    // Same conversion as for the first tab, so that the comparison with kNoMonthType holds for
    // both.
    m_bulletinTypeId = std::to_string(type ? intValue(type->typeId()) : 0);
    // This type is requested without a month, so the button that opens the month picker goes away.
    if (m_bulletinTypeId == kNoMonthType)
        navigationItem().setRightBarButtonItem(nullptr);
    else
        showMonthButton();
    refreshTable();
}

void SchoolDayViewController::showMonthButton() {
    std::string month = m_selectDateStr;
    // Falls back to the current month, built from the year and the two-digit month of
    // getCurrentMonth.
    if (month.empty()) {
        m_todayStr = std::to_string(m_year) + "-" + m_monthStr;
        month = m_todayStr;
    }
    navigationItem().setRightBarButtonItem(
        CVUICreator::createRightButtonItem(dotted(month), "downArrow", [this] { choosemonth(); }));
}

void SchoolDayViewController::initStartDates() {
    // With 2014 as the current year, i = 5 gives "2014-05", i = 13 gives "2015-01" and i = 24
    // gives "2015-12". The loop appends, so it expects an empty m_dateArr, which choosemonth
    // checks.
    for (int i = 1; i <= kMonths; ++i) {
        const int year = i <= 12 ? m_year : m_year + 1;
        const int month = i <= 12 ? i : i - 12;
        m_dateArr.push_back(yearMonth(year, month));
        // The position counts from 1 in rising order, before the list is turned round. Beyond 12
        // the text has a month such as 13 and matches nothing, so only months of the current year
        // are found here.
        if (yearMonth(m_year, i) == m_selectDateStr)
            m_monthIndex = i;
    }
    // Latest month first: index 0 is December of next year and index 23 is January of this year.
    std::reverse(m_dateArr.begin(), m_dateArr.end());
}

void SchoolDayViewController::choosemonth() {
    // Built once, at the first opening; afterwards startTimeSelected keeps m_monthIndex up to
    // date.
    if (m_dateArr.empty())
        initStartDates();
    std::weak_ptr<platform::View> origin = view();
    // kMonths - m_monthIndex turns the rising position into an index of the reversed list: May is
    // position 5, so the picker opens at 24 - 5 = 19, where this year's May stands.
    m_picker = platform::StringPickerSheet::showPickerWithTitle(
        "选择查询月份", m_dateArr, kMonths - m_monthIndex,
        [this](int selectedIndex, const std::string&, platform::View*) {
            startTimeSelected(selectedIndex);
        },
        [](platform::View*) {}, origin);
}

void SchoolDayViewController::startTimeSelected(int selectedIndex) {
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= m_dateArr.size())
        return;
    const std::string entry = m_dateArr[static_cast<std::size_t>(selectedIndex)];
    // The reverse of the conversion in choosemonth: index 9 gives position 15, March of next year,
    // and the picker opens there next time.
    m_monthIndex = kMonths - selectedIndex;
    navigationItem().setRightBarButtonItem(
        CVUICreator::createRightButtonItem(dotted(entry), "downArrow", [this] { choosemonth(); }));
    // Has to be set before refreshTable, which reads the month from here.
    m_selectDateStr = entry;
    refreshTable();
}

void SchoolDayViewController::refreshTable() {
    if (m_bulletinTypeId.empty()) {
        Dialog::simpleToast("请选择类型！");
        // No request goes out on this path, so no reply would end a pull-down; it has to be ended
        // here. The same holds for the missing month below.
        m_bands->finish();
        return;
    }
    if (m_bulletinTypeId == kNoMonthType) {
        // The empty month goes out in place of the selected one, which stays stored for the other
        // tabs.
        requestDataByTypeId(m_bulletinTypeId, "");
        return;
    }
    if (m_selectDateStr.empty()) {
        Dialog::simpleToast("请选择日期！");
        m_bands->finish();
        return;
    }
    requestDataByTypeId(m_bulletinTypeId, m_selectDateStr);
}

void SchoolDayViewController::requestDataByTypeId(const std::string& typeId,
                                                  const std::string& time) {
    // Marked before the request is sent, so that the finish caused by its reply comes after the
    // mark.
    m_bands->markRefreshing();
    // Tracking makes this the current request. If the user changes tab or month while an earlier
    // one is still running, that one's reply no longer passes isCurrent.
    m_events.track(gNetworkManager().getSchoolDay(typeId, time, this));
}

void SchoolDayViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    switch (reqTypeOf(*header)) {
    case ReqType::PatyTypes:
        // A missing or empty list of types leaves the page without tabs, and no events are
        // requested.
        if (const auto* types = header->dataList<PatyType>(); types && !types->empty()) {
            for (const auto& type : *types)
                if (type)
                    m_typeArr.push_back(type);
            addTypesView();
        }
        break;
    case ReqType::SchoolDay:
        // A late reply for an earlier tab or month is dropped, or its events would appear under
        // the wrong selection.
        if (m_events.isCurrent(*header))
            showEvents(*header);
        break;
    default:
        break;
    }
}

void SchoolDayViewController::showEvents(const NetworkHeader& header) {
    m_tableData.clear();
    // A reply without a list counts as one without events: the table is emptied and the label
    // shown. Null entries are skipped because the cells dereference what is stored.
    if (const auto* events = header.dataList<SchoolDay>())
        for (const auto& event : *events)
            if (event)
                m_tableData.push_back(event);
    m_noDataLabel->setHidden(!m_tableData.empty());
    m_bands->finish();
    // Comes after the data is complete, since the table asks for the row count and the cells from
    // m_tableData.
    m_tableView->reloadData();
}

void SchoolDayViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // Nothing to tell the user; the pull-down ends so that it can be tried again.
    if (header && m_events.isCurrent(*header))
        m_bands->finish();
}

int SchoolDayViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
SchoolDayViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                               platform::IndexPath indexPath) {
    auto cell = reusableCell<SchoolDayCell>(tableView);
    m_noDataLabel->setHidden(true);
    // A row beyond the data gets a cell that is not filled, instead of a read past the end.
    if (rowIndex(indexPath) < m_tableData.size())
        cell->reloadContent(*m_tableData[rowIndex(indexPath)]);
    return cell;
}

double SchoolDayViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return SchoolDayCell::kHeight;
}

void SchoolDayViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                      platform::IndexPath indexPath) {
    if (rowIndex(indexPath) < m_tableData.size()) {
        auto detail = std::make_shared<SchoolDayDetialViewController>();
        // Before the push, because the detail page decides on its map row when its view loads.
        detail->setSchoolDayDetial(m_tableData[rowIndex(indexPath)]);
        if (auto* navigation = navigationController())
            navigation->pushViewController(detail, true);
    }
    // Takes the highlight off, so the row is not still marked when the user comes back.
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void SchoolDayViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // Only the table's own movement may drive the pull-down, not that of another scroll view such
    // as the tab strip.
    if (&scrollView == m_tableView.get())
        m_bands->scrollViewDidScroll(scrollView);
}

void SchoolDayViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    if (&scrollView == m_tableView.get())
        m_bands->scrollViewDidEndDragging(scrollView);
}
