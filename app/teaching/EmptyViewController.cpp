/*
 * Lists buildings with free classrooms, filtered by the campus chosen on a two-button strip. One
 * request fetches the buildings of both campuses into m_headerArr; orderData() then copies the
 * chosen campus's share into m_tableData, which the table methods read. Switching campus therefore
 * needs no new request. Both a campus switch and an arriving reply end in orderData(), so the rows
 * follow the strip in either order of events.
 */
#include "app/teaching/EmptyViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/FreeRoom.h"
#include "app/teaching/ButtonStrip.h"
#include "app/teaching/RoomDetialViewController.h"
#include "app/ui/Dialog.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr double kStripHeight = 40;
constexpr const char* kCellId = "emptyRoomCellId";
} // namespace

EmptyViewController::EmptyViewController() = default;

EmptyViewController::~EmptyViewController() = default;

void EmptyViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("空闲教室");
    const auto bounds = view()->bounds();
    // The order of the items fixes the index passed to the callback, and it must match the Campus
    // values: 0 is YunShan, 1 is QingTong.
    m_campuses = std::make_unique<ButtonStrip>(
        platform::Rect{0, 0, bounds.width, kStripHeight},
        std::vector<ButtonStrip::Item>{{.name = "yunShanBtn", .title = "云杉校区"},
                                       {.name = "qingTongBtn", .title = "青桐校区"}},
        [this](int index) { index == YunShan ? yunShanAction() : qingTongAction(); });
    view()->addSubview(m_campuses->view());
    m_tableView = TableFactory::makeScreenList(
        *view(), platform::Rect{0, kStripHeight, bounds.width, bounds.height - kStripHeight}, this,
        this);
    // The strip and the table must exist by now, because orderData() uses both, whether it is
    // reached from the reply or from the campus choice below. Until the reply arrives the list is
    // simply empty.
    requestData();
    yunShanAction();
}

void EmptyViewController::requestData() {
    gNetworkManager().getEmptyRoom("", this);
    showWaitProgress();
}

void EmptyViewController::yunShanAction() {
    m_campuses->select(YunShan);
    orderData();
}

void EmptyViewController::qingTongAction() {
    m_campuses->select(QingTong);
    orderData();
}

// Rebuilds the rows from the full list. With YunShan selected, buildings of departments "2", "1",
// "2" leave the first and third, in their received order; another selection keeps department "1".
// Null entries are dropped.
void EmptyViewController::orderData() {
    const char* department = m_campuses->selectedIndex() == YunShan ? "2" : "1";
    m_tableData.clear();
    for (const auto& building : m_headerArr)
        if (building && building->department() == department)
            m_tableData.push_back(building);
    m_tableView->reloadData();
}

void EmptyViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // The progress display is removed before the reply is examined, so a missing header or a reply
    // of another type can't leave it up.
    hideWaitProgress();
    if (!header || reqTypeOf(*header) != ReqType::EmptyRoom)
        return;
    // A reply with no list or an empty one leaves the rows as they are.
    if (const auto* buildings = header->dataList<FreeRoom>(); buildings && !buildings->empty()) {
        m_headerArr.insert(m_headerArr.end(), buildings->begin(), buildings->end());
        orderData();
    }
}

void EmptyViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    hideWaitProgress();
}

int EmptyViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
EmptyViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                           platform::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kCellId);
    const auto building = recordAt(m_tableData, indexPath);
    cell->imageView()->setImage(platform::Image::named("freeRoom@2x").scaledToSize({28, 27}));
    cell->textLabel()->setFont(platform::Font::systemFont(15));
    // The title is set even without a record, so a reused cell doesn't keep the name of another
    // building.
    cell->textLabel()->setText(building ? building->buildingName() : std::string());
    return cell;
}

void EmptyViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                  platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto building = recordAt(m_tableData, indexPath);
    if (!building)
        return;
    auto rooms = std::make_shared<RoomDetialViewController>();
    // The building is handed over before the push, so the room screen already has it when it
    // appears.
    rooms->setRoom(building);
    if (auto* navigation = navigationController())
        navigation->pushViewController(rooms, true);
}
