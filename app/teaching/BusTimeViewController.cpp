/*
 * Loads the shuttle trips once and sorts them into two lists by destination, between which the
 * strip switches without a new request. viewDidLoad() builds the strip, headings and table and
 * starts loading; networkFinished() fills the lists. The table reads through m_tableData, which
 * show() points at the chosen list, so a switch needs only a reload.
 */
#include "app/teaching/BusTimeViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/busTime.h"
#include "app/teaching/ButtonStrip.h"
#include "app/teaching/ListCell.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Label.h"

namespace {
constexpr double kStripHeight = 40;
constexpr double kHeadingHeight = 30;
// In the order of the columns; the loop in viewDidLoad() counts on exactly four.
constexpr const char* kHeadings[] = {"发车时间", "发车地点", "车辆数", "备注"};
} // namespace

BusTimeViewController::BusTimeViewController() = default;

// Defined here because destroying m_destinations needs the full ButtonStrip, which the header only
// declares.
BusTimeViewController::~BusTimeViewController() = default;

void BusTimeViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("班车时刻表");
    const auto bounds = view()->bounds();
    m_destinations = std::make_unique<ButtonStrip>(
        platform::Rect{0, 0, bounds.width, kStripHeight},
        std::vector<ButtonStrip::Item>{{.name = "yunShan", .title = "开往云杉校区"},
                                       {.name = "qingTong", .title = "开往青桐校区"}},
        [this](int index) { index == YunShan ? goYunShan() : goQingTong(); });
    view()->addSubview(m_destinations->view());
    // Four columns of 80 start at 0, 80, 160 and 240 and together take a width of 320.
    for (int i = 0; i < 4; ++i) {
        auto heading = std::make_shared<platform::Label>(
            platform::Rect{80.0 * i, kStripHeight, 80, kHeadingHeight});
        heading->setText(kHeadings[i]);
        heading->setFont(platform::Font::boldSystemFont(14));
        heading->setTextColor(platform::Color::darkGrayColor());
        heading->setTextAlignment(platform::TextAlignment::Center);
        view()->addSubview(heading);
    }
    // The table starts at 40 + 30 = 70 and takes the rest of the height, so 410 of 480.
    const double top = kStripHeight + kHeadingHeight;
    m_listTable =
        TableFactory::make({.frame = platform::Rect{0, top, bounds.width, bounds.height - top},
                            .dataSource = this,
                            .delegate = this,
                            .name = "listTable",
                            .flexible = true,
                            .noEmptyRows = true,
                            .parent = view().get()});
    m_listTable->setRowHeight(38);
    m_listTable->setTableHeaderView(std::make_shared<platform::View>());
    // Only marks the button, as select() does not call the handler; m_tableData already points at
    // this list.
    m_destinations->select(YunShan);
    loadData();
}

// Empties both lists first, because networkFinished() appends to them and would otherwise list the
// trips twice.
void BusTimeViewController::loadData() {
    m_yunShanData.clear();
    m_qingTongData.clear();
    requestData();
}

void BusTimeViewController::requestData() {
    gNetworkManager().getBusTimeData(this);
    showWaitProgress("努力加载中...");
}

void BusTimeViewController::goYunShan() {
    show(YunShan);
}

void BusTimeViewController::goQingTong() {
    show(QingTong);
}

// Sets the button too, so that goYunShan() and goQingTong() keep the strip in step when called
// without a tap. There is no loop, since select() does not call back.
void BusTimeViewController::show(Destination destination) {
    m_destinations->select(destination);
    m_tableData = destination == YunShan ? &m_yunShanData : &m_qingTongData;
    m_listTable->reloadData();
}

void BusTimeViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Comes before the checks, so the progress also ends for an answer that is then ignored.
    hideWaitProgress();
    if (!header || reqTypeOf(*header) != ReqType::BusTime)
        return;
    const auto* trips = header->dataList<busTime>();
    // An answer without trips leaves the lists and the table as they are.
    if (!trips || trips->empty())
        return;
    for (const auto& trip : *trips) {
        if (!trip)
            continue;
        // The text must match exactly; a trip to some other destination goes into neither list.
        if (trip->destination() == "青桐校区")
            m_qingTongData.push_back(trip);
        else if (trip->destination() == "云杉校区")
            m_yunShanData.push_back(trip);
    }
    // Reloads the table and returns to the first destination, whichever was chosen while waiting.
    goYunShan();
}

void BusTimeViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    hideWaitProgress();
}

int BusTimeViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData->size());
}

std::shared_ptr<platform::TableViewCell>
BusTimeViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                             platform::IndexPath indexPath) {
    auto cell = reusableCell<ListCell>(tableView);
    if (const auto trip = recordAt(*m_tableData, indexPath))
        cell->showTrip(*trip);
    return cell;
}

void BusTimeViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) {}
