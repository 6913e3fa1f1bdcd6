/*
 * Shows one event as a table of title and value rows, with a picture row at the end when the event
 * has a map address. viewDidLoad settles the titles, and their number is the number of rows;
 * valueOfRow supplies the text for both the cell and its height. The picture is built by addMap
 * while its cell is being prepared, and a tap on it goes through tapImage to the full-screen
 * viewer. The event has to be set before the view loads, because the titles are not worked out
 * again later.
 */
#include "app/anniversary/SchoolDayDetialViewController.h"

#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/home/PictureViewer.h"
#include "app/model/SchoolDay.h"
#include "app/ui/ValueRowHeight.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
constexpr const char* kCellIdentifier = "schoolDayDetialCell";
} // namespace

SchoolDayDetialViewController::SchoolDayDetialViewController() {
    setTitle("校庆安排详情");
}

SchoolDayDetialViewController::~SchoolDayDetialViewController() = default;

void SchoolDayDetialViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    // The order has to match the cases of valueOfRow, which finds its value by the same row
    // number.
    m_titleArr = {"标题", "开始时间", "结束时间", "参与人", "地址", "内容"};
    // The seventh title gets index 6, which is kMapRow. Without it the table has six rows, 0 to 5,
    // so addMap is not reached and may use the event without a null check.
    if (m_schoolDayDetial && !m_schoolDayDetial->navigationUrl().empty())
        m_titleArr.emplace_back("会议地图");
    m_imageViews.clear();
    m_tableView = TableFactory::make({.frame = view()->bounds(),
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "DetialTableView",
                                      .flexible = true,
                                      .noEmptyRows = true,
                                      .parent = view().get()});
}

std::string SchoolDayDetialViewController::valueOfRow(int row) const {
    if (!m_schoolDayDetial)
        return {};
    const SchoolDay& day = *m_schoolDayDetial;
    switch (row) {
    case 0:
        return day.scheduleTitle();
    case 1:
        return day.beginTime();
    case 2:
        return day.endTime();
    case 3:
        return day.invitePerson();
    case 4:
        return day.scheduleAddress();
    case 5:
        return day.scheduleContent();
    // The map row ends here too: its value text stays empty and the picture takes its place.
    default:
        return {};
    }
}

int SchoolDayDetialViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_titleArr.size());
}

std::shared_ptr<platform::TableViewCell>
SchoolDayDetialViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                     platform::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellIdentifier);
        auto& value = *cell->detailTextLabel();
        value.setFont(platform::Font::systemFont(14));
        // No limit on lines, so that a long content can wrap within the height that
        // heightForRowAtIndexPath measures.
        value.setNumberOfLines(0);
        value.setTextAlignment(platform::TextAlignment::Left);
        cell->textLabel()->setTextAlignment(platform::TextAlignment::Left);
    }
    const auto row = rowIndex(indexPath);
    cell->textLabel()->setText(row < m_titleArr.size() ? m_titleArr[row] : std::string());
    cell->detailTextLabel()->setText(valueOfRow(indexPath.row));
    // A reused cell may come from the map row and still carry its picture, which would then show
    // beside a text value or under a second picture. The loop runs over a copy of the list, since
    // removing a view changes the list itself.
    for (const auto& old : std::vector(cell->contentView()->subviews()))
        if (old->name() == "mapImageView")
            old->removeFromSuperview();
    if (indexPath.row == kMapRow)
        addMap(*cell);
    return cell;
}

void SchoolDayDetialViewController::addMap(platform::TableViewCell& cell) {
    auto map = std::make_shared<platform::ImageView>(platform::Rect{230, 5, 70, 70});
    map->setName("mapImageView");
    map->setTag(kMapRow); // "%d%d" of section 0 and the row
    map->setUserInteractionEnabled(true);
    map->setClipsToBounds(true);
    map->setContentMode(platform::ContentMode::ScaleAspectFill);
    ImageViewHttpFetch::fetchImageFromURLScaleSize(
        map, gNetworkManager().serviceBases().main + m_schoolDayDetial->navigationUrl(), true,
        {500, 500}, platform::Image::named("image_loading"));
    // The handler belongs to the picture, so a strong pointer in it would make the picture keep
    // itself alive; the weak one is locked only for the tap.
    std::weak_ptr<platform::ImageView> weak = map;
    map->addTapHandler([this, weak] {
        if (auto tapped = weak.lock())
            tapImage(tapped);
    });
    cell.contentView()->addSubview(map);
    m_imageViews.push_back(std::move(map));
}

double SchoolDayDetialViewController::heightForRowAtIndexPath(platform::TableView&,
                                                              platform::IndexPath indexPath) {
    // The picture is 70 high and starts at 5, so 80 leaves 5 points above and below it.
    if (indexPath.row == kMapRow)
        return 80;
    // The 14 is the font size that cellForRowAtIndexPath gives the value; change both together, or
    // the measured height no longer fits the text.
    return ValueRowHeight::of(valueOfRow(indexPath.row), 14, 35);
}

void SchoolDayDetialViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                            platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void SchoolDayDetialViewController::tapImage(
    const std::shared_ptr<platform::ImageView>& imageView) {
    if (!imageView)
        return;
    // shared_from_this needs the controller to be owned by a shared_ptr already, as it is when the
    // list creates it with make_shared. The cast leads back to this class, from which the pointer
    // converts to the delegate type.
    const std::shared_ptr<PictureViewerDelegate> self =
        std::static_pointer_cast<SchoolDayDetialViewController>(shared_from_this());
    PictureViewer::showFrom(m_imageViews, *imageView, self);
}

// The delegate interface asks for this method, but the page has nothing to update when the viewer
// closes.
void SchoolDayDetialViewController::willDismissWithSelectedView(PictureViewer&, platform::View*) {}
