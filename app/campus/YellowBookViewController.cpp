/*
 * Shows a campus picker and the departments of the chosen campus, with a live name filter on top.
 * Loading runs in a chain: the view loads and asks for the campuses, their reply fills the
 * drop-down and asks for the first department list, and each later campus choice asks for another.
 * Three tables share one data source and delegate, so the callbacks first work out which table is
 * asking. Department replies are matched against the tracked request, because a user can pick a
 * second campus before the first has answered.
 */
#include "app/campus/YellowBookViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXRichSegment.h"
#include "PXLibrary/TableFactory.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/campus/CampusLayouts.h"
#include "app/campus/CampusSearch.h"
#include "app/campus/DetialViewController.h"
#include "app/model/Campas.h"
#include "app/model/DepPage.h"
#include "app/shell/AppDelegate.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

// Campus rows are centred and plain while department rows carry an indicator, so each kind has its
// own reuse id and a recycled cell never brings the other kind's styling.
constexpr const char* kCampusCellId = "selectCell";
constexpr const char* kDepartmentCellId = "YellwBookCell";
// Ends at x 320 (140 + 180). At 30 points a row, its height of 201 shows six full campuses and
// part of a seventh, and the rest scroll.
constexpr Rect kDropDownFrame{140, 44, 180, 201};
constexpr Rect kCampusButtonFrame{100, 0, 120, 44};

} // namespace

YellowBookViewController::YellowBookViewController() = default;

// The campus button is placed on the navigation bar, outside this controller's own view, so it
// would not go away with that view. Both members are null if the view never loaded, hence the
// checks.
YellowBookViewController::~YellowBookViewController() {
    if (m_selectTypeBtn)
        m_selectTypeBtn->removeFromSuperview();
    if (m_waiting)
        m_waiting->hideProgress();
}

void YellowBookViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    // The campus button takes the title's place.
    setTitle("");
    if (const auto strip = gMainTabSegment())
        strip->removeFromSuperview();
    // This item only opens the drop-down. Closing it is left to a tap on the covering button or to
    // choosing a campus.
    navigationItem().setRightBarButtonItem(
        CVUICreator::createRightItemWithImage("sandwich", "", [this] { showTypeTableView(); }));
    const Rect bounds = view()->bounds();

    m_yellowBookTableView = TableFactory::make(
        {.frame = Rect{0, SearchBar::kHeight, bounds.width, bounds.height - SearchBar::kHeight},
         .dataSource = this,
         .delegate = this,
         .name = "yellowBookTableView",
         .flexible = true,
         .noEmptyRows = true,
         .parent = view().get()});

    // An invisible catcher for taps outside the drop-down: it lies under the list and closes it
    // when touched.
    m_hiddenBtn = std::make_shared<Button>(Rect{0, 0, 320, 524});
    m_hiddenBtn->setName("hiddenBtn");
    m_hiddenBtn->addAction(ControlEvent::TouchUpInside, [this] { hidddenAction(); });
    view()->addSubview(m_hiddenBtn);
    // The backdrop extends 4 points past the list on each side, giving {136, 40, 188, 209} for a
    // list at {140, 44, 180, 201}.
    m_bgImgView =
        std::make_shared<ImageView>(Rect{kDropDownFrame.x - 4, kDropDownFrame.y - 4,
                                         kDropDownFrame.width + 8, kDropDownFrame.height + 8});
    m_bgImgView->setImage(Image::named("droplist_bj.png"));
    view()->addSubview(m_bgImgView);
    m_typeTableView = TableFactory::make({.frame = kDropDownFrame,
                                          .dataSource = this,
                                          .delegate = this,
                                          .name = "typeTableView",
                                          .noEmptyRows = true,
                                          .parent = view().get()});
    // Must come after the button, backdrop and list are created, since hiding dereferences all
    // three.
    hidddenAction();

    m_selectTypeBtn = std::make_shared<Button>(kCampusButtonFrame);
    m_selectTypeBtn->setName("selectTypeBtn");
    m_selectTypeBtn->setBackgroundColor(Color::clearColor());
    m_selectTypeBtn->setTitleFont(Font::boldSystemFont(18));
    m_selectTypeBtn->setTitleColor(Color::whiteColor());

    m_searchBar = std::make_shared<SearchBar>(Rect{0, 0, bounds.width, SearchBar::kHeight});
    m_searchBar->setName("searchBar");
    m_searchBar->setDelegate(this);
    view()->addSubview(m_searchBar);
    m_searchDisplay = std::make_unique<SearchDisplayController>(m_searchBar, *this);
    m_searchDisplay->setDelegate(this);
    m_searchDisplay->setSearchResultsDataSource(this);
    m_searchDisplay->setSearchResultsDelegate(this);

    // The request comes last because its reply uses the dialog, both tables and the campus button,
    // so all of them must exist by then.
    m_waiting = std::make_shared<Dialog>();
    requestCampusData();
}

void YellowBookViewController::viewWillAppear(bool animated) {
    QZBaseViewController::viewWillAppear(animated);
    // Put back on each appearance, because viewWillDisappear takes the button off the bar so that
    // it does not stay above the next screen.
    if (auto* navigation = navigationController())
        CampusLayouts::placeOnBar(navigation->navigationBar(), m_selectTypeBtn, kCampusButtonFrame);
}

void YellowBookViewController::viewWillDisappear(bool animated) {
    QZBaseViewController::viewWillDisappear(animated);
    m_selectTypeBtn->removeFromSuperview();
}

void YellowBookViewController::requestCampusData() {
    gNetworkManager().getCampusData("", this);
    m_waiting->showProgress(*this, kLoading);
}

void YellowBookViewController::requstYellowBookData(const std::string& departmentId) {
    // Tracking the new request makes an earlier unanswered one stale. If campus A is chosen and
    // then B, A's late reply no longer counts as current and cannot overwrite B's departments.
    m_departments.track(gNetworkManager().getYellowBook(departmentId, this));
    waitProgress()->showProgress(*this, kLoading);
}

// The three parts are switched together. A covering button left visible without its list would
// swallow taps meant for the departments.
void YellowBookViewController::setDropDownHidden(bool hidden) {
    m_typeTableView->setHidden(hidden);
    m_hiddenBtn->setHidden(hidden);
    m_bgImgView->setHidden(hidden);
}

void YellowBookViewController::showTypeTableView() {
    m_typeTableView->setShadow({.offset = {5, 3}, .opacity = 0.6});
    setDropDownHidden(false);
    // The order sets the stacking: each call puts its view above the previous one, so the list
    // ends on top of its backdrop and both lie above the tap catcher. The search bar was added
    // later than these views and would otherwise cover them.
    view()->bringSubviewToFront(m_hiddenBtn.get());
    view()->bringSubviewToFront(m_bgImgView.get());
    view()->bringSubviewToFront(m_typeTableView.get());
}

void YellowBookViewController::hidddenAction() {
    setDropDownHidden(true);
}

void YellowBookViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    switch (reqTypeOf(*header)) {
    case ReqType::CampusData:
        m_waiting->hideProgress();
        showCampuses(*header);
        break;
    case ReqType::YellowBook:
        // A stale reply leaves before the progress dialog is touched, since the newer request is
        // still running and its own reply will close it.
        if (!m_departments.isCurrent(*header))
            return;
        m_departments.clear();
        waitProgress()->hideProgress();
        // Cleared before the list is read, so a reply without a list leaves an empty table and not
        // the previous campus's departments. Null entries are dropped, which lets the row and
        // filter code dereference every element unchecked.
        m_tableData.clear();
        if (const auto* departments = header->dataList<DepPage>())
            for (const auto& department : *departments)
                if (department)
                    m_tableData.push_back(department);
        m_yellowBookTableView->reloadData();
        break;
    default:
        break;
    }
}

void YellowBookViewController::showCampuses(const NetworkHeader& header) {
    m_campusArr.clear();
    if (const auto* campuses = header.dataList<Campas>())
        for (const auto& campus : *campuses)
            if (campus)
                m_campusArr.push_back(campus);
    m_typeTableView->reloadData();
    // Without a campus there is no name to show and no department list to ask for.
    if (m_campusArr.empty())
        return;
    // The button shows the first campus, while this first request uses the fixed
    // kFirstDepartmentId. Later choices send the selected campus's own departmentId().
    m_selectTypeBtn->setTitle(m_campusArr.front()->name());
    requstYellowBookData(kFirstDepartmentId);
}

// A failure only closes the matching dialog and leaves the rows already shown in place. As with
// success, a stale department failure is ignored so that it cannot end the wait for the newer
// request.
void YellowBookViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    if (reqTypeOf(*header) == ReqType::CampusData) {
        m_waiting->hideProgress();
    } else if (reqTypeOf(*header) == ReqType::YellowBook && m_departments.isCurrent(*header)) {
        m_departments.clear();
        waitProgress()->hideProgress();
    }
}

// Maps a table to the departments behind it by comparing addresses. The campus table and unknown
// tables give null, which callers treat as no rows. The search display is tested first because the
// main table exists before it does during viewDidLoad.
const std::vector<std::shared_ptr<DepPage>>*
YellowBookViewController::rowsOf(const TableView& table) const {
    if (&table == m_yellowBookTableView.get())
        return &m_tableData;
    if (m_searchDisplay && &table == m_searchDisplay->searchResultsTableView().get())
        return &m_searchResults;
    return nullptr;
}

int YellowBookViewController::numberOfRowsInSection(TableView& tableView, int) {
    if (&tableView == m_typeTableView.get())
        return static_cast<int>(m_campusArr.size());
    const auto* rows = rowsOf(tableView);
    return rows ? static_cast<int>(rows->size()) : 0;
}

std::shared_ptr<TableViewCell>
YellowBookViewController::cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    const auto row = std::size_t(indexPath.row);
    if (&tableView == m_typeTableView.get()) {
        auto cell = tableView.dequeueReusableCellWithIdentifier(kCampusCellId);
        if (!cell)
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCampusCellId);
        if (row < m_campusArr.size())
            cell->textLabel()->setText(m_campusArr[row]->name());
        cell->textLabel()->setTextAlignment(TextAlignment::Center);
        cell->textLabel()->setFont(Font::systemFont(15));
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(kDepartmentCellId);
    if (!cell)
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kDepartmentCellId);
    const auto* rows = rowsOf(tableView);
    if (rows && row < rows->size())
        cell->textLabel()->setText((*rows)[row]->name());
    cell->textLabel()->setFont(Font::systemFont(15));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(Color::clearColor());
    return cell;
}

double YellowBookViewController::heightForRowAtIndexPath(TableView& tableView, IndexPath) {
    // The 40 points apply to the search results as well as to the main list.
    return &tableView == m_typeTableView.get() ? 30 : 40;
}

void YellowBookViewController::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = std::size_t(indexPath.row);
    if (&tableView == m_typeTableView.get()) {
        if (row >= m_campusArr.size())
            return;
        // The title changes at once, before the departments arrive, and the old rows stay until
        // the reply replaces them.
        const auto& campus = *m_campusArr[row];
        m_selectTypeBtn->setTitle(campus.name());
        requstYellowBookData(campus.departmentId());
        hidddenAction();
        return;
    }
    const auto* rows = rowsOf(tableView);
    // A department without children has nothing to open, so the tap only clears the highlight.
    if (!rows || row >= rows->size() || (*rows)[row]->children().empty())
        return;
    const auto& department = (*rows)[row];
    auto detail = std::make_shared<DetialViewController>();
    // Children and title are handed over before the push, so they are in place when the new screen
    // loads its view.
    detail->setDeps(department->children());
    detail->setTitleStr(department->name());
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void YellowBookViewController::searchBarTextDidBeginEditing(SearchBar& searchBar) {
    CampusSearch::beginEditing(searchBar);
}

void YellowBookViewController::searchDisplayControllerWillBeginSearch(SearchDisplayController&) {
    m_searchDisplay->setSearchResultsDelegate(this);
}

// A case-sensitive substring match on names already loaded, with no request sent. An empty search
// text is found in every name, so it lists all departments.
void YellowBookViewController::filterContentForSearchText(const std::string& searchText) {
    m_searchResults.clear();
    for (const auto& department : m_tableData)
        if (department->name().find(searchText) != std::string::npos)
            m_searchResults.push_back(department);
}

bool YellowBookViewController::shouldReloadTableForSearchString(SearchDisplayController& controller,
                                                                const std::string& searchString) {
    filterContentForSearchText(searchString);
    const auto& results = controller.searchResultsTableView();
    if (!m_searchResults.empty()) {
        results->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    } else {
        // With no match, the text of each label placed directly in the results table is replaced
        // by kNoResults, and the separators are removed so that no empty lines surround it.
        for (const auto& view : results->subviews())
            if (auto* label = dynamic_cast<Label*>(view.get()))
                label->setText(kNoResults);
        results->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    }
    return true;
}
