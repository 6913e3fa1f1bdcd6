/*
 * Builds the screen around a child table and two buttons that live on the navigation bar, not in
 * this view. viewDidLoad creates the table, search bar and buttons, asks for the campuses and
 * starts the first refresh; viewWillAppear and viewWillDisappear then put the buttons on the bar
 * and take them off. The campus answer fills m_campusArr, which supplies the button's first title
 * and the rows of the menu. Row taps come back through DidSelectItem, which opens a department's
 * children on a new screen.
 */
#include "app/campus/YellowPageViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/campus/CampusLayouts.h"
#include "app/campus/CampusSearch.h"
#include "app/campus/YellowPageDetailViewController.h"
#include "app/campus/YellowPageTableController.h"
#include "app/model/Campas.h"
#include "app/model/DepPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchDisplayController.h"

#include <algorithm>

using namespace platform;

namespace {
constexpr double kMenuRowHeight = 36;
// The arrow's place is derived from this frame: 100 + 120 - 5 puts it at x = 215, so it overlaps
// the button's last 5 points, and it moves along when this frame changes.
constexpr Rect kCampusButtonFrame{100, 0, 120, 44};
// At the campus button's right end.
constexpr Rect kArrowFrame{kCampusButtonFrame.x + kCampusButtonFrame.width - 5, 17, 12, 10};
} // namespace

// Defined here because m_searchDisplay is a unique_ptr to a type the header only declares; its
// deletion needs the full type, which is included above.
YellowPageViewController::YellowPageViewController() = default;

// The bar that holds the button can outlive this screen, so the button is taken off here too. The
// pointer is null when the view never loaded.
YellowPageViewController::~YellowPageViewController() {
    if (m_selectTypeBtn)
        m_selectTypeBtn->removeFromSuperview();
}

void YellowPageViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    const Rect bounds = view()->bounds();
    m_table = std::make_shared<YellowPageTableController>();
    m_table->setDelg(this);
    addChildViewController(m_table);
    const auto& list = m_table->view();
    list->setFrame(bounds);
    list->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view()->addSubview(list);

    // The bar starts exactly its own height above the view's top edge, so it is out of sight until
    // searchAction moves it down.
    m_searchBar =
        std::make_shared<SearchBar>(Rect{0, -SearchBar::kHeight, 320, SearchBar::kHeight});
    m_searchBar->setName("searchBar");
    m_searchBar->setDelegate(this);
    m_searchBar->setTintColor(Color::fromRGB(255, 128, 0));
    m_searchBar->setAutocapitalizationType(TextAutocapitalizationType::None);
    m_searchBar->sizeToFit();
    view()->addSubview(m_searchBar);
    m_searchDisplay = std::make_unique<SearchDisplayController>(m_searchBar, *this);

    requestCampusData();
    addSelectTypeBtn();
    m_table->refreshManually();
}

// The bar is shared with the next screen on the stack, so the buttons must leave it before that
// screen shows. They are kept as members and can be put back.
void YellowPageViewController::viewWillDisappear(bool animated) {
    QZBaseViewController::viewWillDisappear(animated);
    m_arrowBtn->removeFromSuperview();
    m_selectTypeBtn->removeFromSuperview();
}

void YellowPageViewController::requestCampusData() {
    gNetworkManager().getCampusData("", this);
}

// Only builds the buttons; viewWillAppear places them on the bar, on the first showing as well.
void YellowPageViewController::addSelectTypeBtn() {
    m_selectTypeBtn = std::make_shared<Button>(kCampusButtonFrame);
    m_selectTypeBtn->setName("selectTypeBtn");
    m_selectTypeBtn->setTitleFont(Font::boldSystemFont(18));
    m_selectTypeBtn->setTitleColor(Color::whiteColor());
    m_arrowBtn = std::make_shared<Button>(kArrowFrame);
    m_arrowBtn->setName("arrowBtn");
    m_arrowBtn->setImage(Image::named("card_mgr_image_down.png"));
    for (const auto& button : {m_selectTypeBtn, m_arrowBtn}) {
        // The action keeps a plain pointer because a shared one, stored inside the button itself,
        // would make the button own itself and never be freed.
        Button* raw = button.get();
        button->addAction(ControlEvent::TouchUpInside, [this, raw] { showTypesSelectList(*raw); });
    }
}

void YellowPageViewController::viewWillAppear(bool animated) {
    QZBaseViewController::viewWillAppear(animated);
    // Back from a department, the campus button shows again.
    if (auto* navigation = navigationController()) {
        CampusLayouts::placeOnBar(navigation->navigationBar(), m_selectTypeBtn, kCampusButtonFrame);
        CampusLayouts::placeOnBar(navigation->navigationBar(), m_arrowBtn, kArrowFrame);
    }
}

// The header is tested for null before its type is read, and answers to other requests are
// ignored. Null entries are left out, so the title and the menu can read each campus without a
// check. The button must already exist when campuses arrive.
void YellowPageViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header || reqTypeOf(*header) != ReqType::CampusData)
        return;
    if (const auto* campuses = header->dataList<Campas>())
        for (const auto& campus : *campuses)
            if (campus)
                m_campusArr.push_back(campus);
    if (!m_campusArr.empty())
        m_selectTypeBtn->setTitle(m_campusArr.front()->name());
}

void YellowPageViewController::showTypesSelectList(Button&) {
    // Any open menu goes first, so a second tap builds a fresh one instead of stacking another on
    // top, and the rows match the campuses held now.
    closeCampusMenu();
    if (m_campusArr.empty())
        return;
    // Below the campus button's place on the bar moved up by 46 points: the top of the view.
    const Rect anchor = kCampusButtonFrame;
    // Three campuses give a menu of 3 * 36 = 108 points, with rows at y = 0, 36 and 72.
    const double height = kMenuRowHeight * double(m_campusArr.size());
    // With the present frame this is 0 - 46 + 44 = -2, which max raises to 0 so that the menu does
    // not start above the view.
    const double top = std::max(0.0, anchor.y - 46 + anchor.height);
    m_campusMenu = std::make_shared<View>(Rect{anchor.x, top, anchor.width, height});
    m_campusMenu->setName("campusMenu");
    m_campusMenu->setBackgroundColor(Color(0.15, 0.15, 0.15, 0.92));
    m_campusMenu->setCornerRadius(4);
    double y = 0;
    for (const auto& campus : m_campusArr) {
        auto item = std::make_shared<Button>(Rect{0, y, anchor.width, kMenuRowHeight});
        item->setTitle(campus->name());
        item->setTitleColor(Color::whiteColor());
        item->setTitleFont(Font::systemFont(15));
        // The title is copied into the action, so the item does not depend on m_campusArr staying
        // unchanged while the menu is open.
        item->addAction(ControlEvent::TouchUpInside,
                        [this, title = campus->name()] { selectCampus(title); });
        m_campusMenu->addSubview(item);
        y += kMenuRowHeight;
    }
    view()->addSubview(m_campusMenu);
}

void YellowPageViewController::closeCampusMenu() {
    if (m_campusMenu)
        m_campusMenu->removeFromSuperview();
    m_campusMenu.reset();
}

void YellowPageViewController::selectCampus(const std::string& title) {
    // The title refers to text stored in the tapped item's own action. Closing the menu can
    // release that item, so the title must be used first.
    m_selectTypeBtn->setTitle(title);
    closeCampusMenu();
}

void YellowPageViewController::searchAction() {
    // Brings the bar into view and makes room for it: the list now starts at y = 44 and runs 416
    // points, down to 460.
    m_searchBar->setFrame({0, -1, 320, SearchBar::kHeight});
    m_table->view()->setFrame({0, 44, 320, 416});
}

void YellowPageViewController::searchBarTextDidBeginEditing(SearchBar& searchBar) {
    CampusSearch::beginEditing(searchBar);
}

void YellowPageViewController::searchBarSearchButtonClicked(SearchBar& searchBar) {
    m_table->setSearchStr(CampusSearch::take(searchBar));
}

void YellowPageViewController::DidSelectItem(PXTableController&,
                                             const std::shared_ptr<PXTableBean>& item, IndexPath) {
    // A bean of another type, or a department without children, opens nothing, so the detail
    // screen never starts with an empty list from here.
    const auto department = std::dynamic_pointer_cast<DepPage>(item);
    if (!department || department->children().empty())
        return;
    auto detail = std::make_shared<YellowPageDetailViewController>();
    detail->setDeps(department->children());
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}
