/*
 * Shows which periods are free in the classrooms of one building on a chosen day. Opening the
 * screen or picking a date sends a request for that day, and the reply fills m_tableData. The
 * three buttons for the part of the day only choose which five periods are displayed, so they
 * change the column titles and reload the table without a new request. Replies that are not
 * current are ignored.
 */
#include "app/teaching/RoomDetialViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/FreeRoom.h"
#include "app/model/RoomDetial.h"
#include "app/teaching/ButtonStrip.h"
#include "app/teaching/RoomDetialCell.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/DateFormatter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

constexpr double kPartsHeight = 36;
constexpr double kHeaderHeight = 30;
// The form sent with the request; the date button shows the same day with dots.
constexpr const char* kDay = "yyyy-MM-dd";

// The table is built once and lives on, so the returned reference stays valid. Each row holds the
// room column and five periods, matching the columns of RoomDetialCell, and at() throws for a part
// outside the three.
const std::vector<std::string>& titlesOf(RoomDetialViewController::PartOfDay part) {
    static const std::vector<std::vector<std::string>> titles{
        {"教室", "一", "二", "三", "四", "五"},
        {"教室", "六", "七", "八", "九", "十"},
        {"教室", "十一", "十二", "十三", "十四", "十五"},
    };
    return titles.at(static_cast<std::size_t>(part));
}

// Works on its own copy, turning "2020-03-05" into "2020.03.05" while the caller keeps the dashes
// for the request.
std::string dotted(std::string date) {
    std::replace(date.begin(), date.end(), '-', '.');
    return date;
}

} // namespace

RoomDetialViewController::RoomDetialViewController() = default;

RoomDetialViewController::~RoomDetialViewController() {
    // The picker's callback holds this screen's bare pointer, so a picker still shown is cancelled
    // before the screen goes.
    if (m_actionSheetPicker && m_actionSheetPicker->isShown())
        m_actionSheetPicker->cancel();
}

void RoomDetialViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    if (m_room)
        setTitle(m_room->buildingName());
    const auto bounds = view()->bounds();
    // The index is cast straight to PartOfDay, so the buttons must keep the order of the rows in
    // titlesOf.
    m_parts = std::make_unique<ButtonStrip>(
        platform::Rect{0, 0, bounds.width, kPartsHeight},
        std::vector<ButtonStrip::Item>{{.name = "forenoonBtn", .title = "上午"},
                                       {.name = "noonBtn", .title = "中午"},
                                       {.name = "afternoonBtn", .title = "下午"}},
        [this](int index) { choosePart(static_cast<PartOfDay>(index)); });
    view()->addSubview(m_parts->view());
    m_numView = std::make_shared<platform::View>(
        platform::Rect{0, kPartsHeight, bounds.width, kHeaderHeight});
    m_numView->setName("numView");
    m_numView->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(m_numView);
    // The list starts below the buttons and the column titles, at 36 + 30 = 66 points.
    const double top = kPartsHeight + kHeaderHeight;
    m_tableView = TableFactory::makeScreenList(
        *view(), platform::Rect{0, top, bounds.width, bounds.height - top}, this, this);
    m_tableView->setRowHeight(44);
    // Needs the strip, the title view and the table, all created above: it selects in the first,
    // fills the second and reloads the third.
    forenoonAction();

    const std::string today =
        platform::DateFormatter(kDay).stringFromDate(platform::DateFormatter::now());
    putDateButton(today);
    // Without a room there is no building to ask for, so the table stays empty and no request is
    // sent.
    if (m_room)
        getDataByDate(today, m_room->code(), m_room->buildingName());
}

// Puts a new button item in place for each date instead of changing the title of the old one.
void RoomDetialViewController::putDateButton(const std::string& date) {
    auto item =
        CVUICreator::createRightButtonItem(dotted(date), "downArrow", [this] { chooseDate(); });
    item->customView()->setName("dateButton");
    navigationItem().setRightBarButtonItem(item);
}

std::string RoomDetialViewController::dateButtonTitle() {
    const auto& items = navigationItem().rightBarButtonItems();
    if (items.empty())
        return {};
    // The result is an empty string if the item's view is not a Button.
    const auto button = std::dynamic_pointer_cast<platform::Button>(items.front()->customView());
    return button ? button->currentTitle() : std::string();
}

void RoomDetialViewController::getDataByDate(const std::string& date, const std::string& ids,
                                             const std::string& buildingName) {
    // The rooms of the day shown so far do not stand under the new date.
    m_tableData.clear();
    // Reloaded at once so that the table's row count follows the emptied records before the reply
    // comes.
    m_tableView->reloadData();
    m_rooms.track(gNetworkManager().getRoomDetial(date, ids, buildingName, this));
    showWaitProgress();
}

void RoomDetialViewController::chooseDate() {
    // Held weakly, so the picker does not keep the button alive; it stays empty if the bar has no
    // right item.
    std::weak_ptr<platform::View> origin;
    if (const auto& items = navigationItem().rightBarButtonItems(); !items.empty())
        origin = items.front()->customView();
    // Kept in a member so that the destructor can still reach the picker.
    m_actionSheetPicker = platform::DatePickerSheet::showPickerWithTitle(
        "选择时间", platform::DatePickerMode::Date, platform::DateFormatter::now(),
        [this](double date, platform::View*) { dateSelected(date); }, {}, origin);
}

void RoomDetialViewController::dateSelected(double date) {
    // The seconds are reduced to a day, so the time of day in the picker's answer has no effect.
    const std::string day = platform::DateFormatter(kDay).stringFromDate(date);
    putDateButton(day);
    if (m_room)
        getDataByDate(day, m_room->code(), m_room->buildingName());
}

void RoomDetialViewController::forenoonAction() {
    choosePart(Forenoon);
}

void RoomDetialViewController::noonAction() {
    choosePart(Noon);
}

void RoomDetialViewController::afternoonAction() {
    choosePart(Afternoon);
}

void RoomDetialViewController::choosePart(PartOfDay part) {
    // Selected before the reload in addPeriod, because the cells work out their first period from
    // the selected index.
    m_parts->select(part);
    addPeriod(titlesOf(part));
}

void RoomDetialViewController::addPeriod(const std::vector<std::string>& titles) {
    // Each removal shortens the list, so the last view is taken until none is left. Otherwise old
    // titles would remain beneath the new ones.
    while (!m_numView->subviews().empty())
        m_numView->subviews().back()->removeFromSuperview();
    const auto size = m_numView->bounds();
    // Six titles on a 320-point screen are about 53.3 points wide each, the width of the cell's
    // columns.
    const double width = size.width / static_cast<double>(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto label = std::make_shared<platform::Label>(
            platform::Rect{width * static_cast<double>(i), 0, width, size.height});
        label->setText(titles[i]);
        label->setTextColor(platform::Color::grayColor());
        label->setFont(platform::Font::systemFont(15));
        label->setTextAlignment(platform::TextAlignment::Center);
        m_numView->addSubview(label);
    }
    m_tableView->reloadData();
}

std::vector<std::string> RoomDetialViewController::columnTitles() const {
    std::vector<std::string> titles;
    // The titles are read back from the labels on screen, in the order they were added.
    for (const auto& view : m_numView->subviews())
        if (const auto label = std::dynamic_pointer_cast<platform::Label>(view))
            titles.push_back(label->text());
    return titles;
}

void RoomDetialViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // The type is checked as well as currency, so only a reply with room details reaches the
    // table.
    if (!header || reqTypeOf(*header) != ReqType::RoomDetail || !m_rooms.isCurrent(*header))
        return;
    hideWaitProgress();
    // An empty reply leaves the records as getDataByDate left them, which is empty.
    if (const auto* rooms = header->dataList<RoomDetial>(); rooms && !rooms->empty())
        m_tableData = *rooms;
    m_tableView->reloadData();
}

void RoomDetialViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // No reload is needed, since the table was already emptied when the request was sent.
    if (header && m_rooms.isCurrent(*header))
        hideWaitProgress();
}

int RoomDetialViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
RoomDetialViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath indexPath) {
    auto cell = reusableCell<RoomDetialCell>(tableView);
    // The second part has index 1, which gives 1 + 5 * 1 = 6, so the row shows periods 6 to 10
    // under the titles 六 to 十.
    if (const auto room = recordAt(m_tableData, indexPath))
        cell->showRoom(*room, 1 + RoomDetialCell::kColumns * m_parts->selectedIndex());
    return cell;
}

void RoomDetialViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                       platform::IndexPath indexPath) {
    // A tap only removes the highlight; the row opens nothing.
    tableView.deselectRowAtIndexPath(indexPath, true);
}
