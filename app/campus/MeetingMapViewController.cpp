/*
 * Shows the plan of one campus in a scroll view, with a small table at the top right to switch to
 * another. The screen's title is the working state: loadScrollView looks up the plan whose name
 * equals it. A choice is stored, becomes the title and then loads the picture; the stored name
 * also sets the title on opening and the checkmark in the list.
 */
#include "app/campus/MeetingMapViewController.h"

#include "PXLibrary/TableFactory.h"
#include "app/ui/CVUICreator.h"
#include "platform/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

struct CampusPlan {
    const char* name;
    const char* picture;
    Size size;
};

// The name is at once the row text, the stored choice and the title to look up, so a stored name
// that is not listed here finds no picture. The first plan is the default.
const CampusPlan kPlans[] = {
    {.name = "青桐校区", .picture = "qingTong@2x", .size = {665, 1010}},
    {.name = "云杉校区", .picture = "yunShan@2x", .size = {1020, 504}},
};

constexpr const char* kCellId = "typeCellId";

std::optional<std::string> storedCampus() {
    return Preferences::standard().stringForKey(MeetingMapViewController::kSelectedIndexKey);
}

} // namespace

void MeetingMapViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    // The default is shown but not stored, so no row has a checkmark until a campus is chosen.
    setTitle(storedCampus().value_or(kPlans[0].name));
    navigationItem().setRightBarButtonItem(
        CVUICreator::createRightItemWithImage("sandwich", "", [this] { showArea(); }));
    const Rect bounds = view()->bounds();
    m_scrollView = std::make_shared<ScrollView>(bounds);
    m_scrollView->setName("scrollView");
    view()->addSubview(m_scrollView);
    m_typeTableView = TableFactory::make({.frame = Rect{bounds.width - 130, 0, 130, 88},
                                          .dataSource = this,
                                          .delegate = this,
                                          .name = "typeTableView",
                                          .parent = view().get()});
    m_typeTableView->setBorder(1, Color::lightGrayColor());
    m_typeTableView->setHidden(true);
    m_imageV = std::make_shared<ImageView>();
    m_imageV->setName("imageV");
    // Comes last, since it needs the title and all three views made above.
    loadScrollView();
}

// Each call flips the list between shown and hidden; it is brought to the front so that the plan
// does not cover it.
void MeetingMapViewController::showArea() {
    m_typeTableView->setHidden(!m_typeTableView->isHidden());
    view()->bringSubviewToFront(m_typeTableView.get());
}

void MeetingMapViewController::loadScrollView() {
    m_typeTableView->setHidden(true);
    for (const auto& plan : kPlans) {
        if (title() != plan.name)
            continue;
        m_scrollView->setFrame(Rect{0, 0, view()->frame().width, view()->frame().height});
        m_scrollView->setContentSize(plan.size);
        // Back to the corner, since an offset from one plan may lie outside the other: 900 across
        // fits a width of 1020 but not 665.
        m_scrollView->setContentOffset({0, 0}, true);
        m_imageV->setFrame({0, 0, plan.size.width, plan.size.height});
        m_imageV->setImage(Image::named(plan.picture));
        m_scrollView->addSubview(m_imageV);
    }
}

int MeetingMapViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(std::size(kPlans));
}

std::shared_ptr<TableViewCell>
MeetingMapViewController::cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellId);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= std::size(kPlans))
        return cell;
    const char* name = kPlans[indexPath.row].name;
    cell->textLabel()->setText(name);
    // Set in both cases, because a reused cell may still carry the checkmark of another row. With
    // nothing stored the comparison is false.
    cell->setAccessoryType(storedCampus() == name ? TableViewCellAccessoryType::Checkmark
                                                  : TableViewCellAccessoryType::None);
    return cell;
}

void MeetingMapViewController::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= std::size(kPlans))
        return;
    const char* name = kPlans[indexPath.row].name;
    auto& store = Preferences::standard();
    // Stored before the reload, because the cells read the stored name to place the checkmark.
    store.setString(kSelectedIndexKey, name);
    store.synchronize();
    tableView.reloadData();
    setTitle(name);
    loadScrollView();
}
