/*
 * Shows a list of bulletins that grows at both ends, with its title, tag colour and first request
 * chosen by the type and a few flags. Once the table and the bands stand, start either loads a
 * page directly or asks for the categories, which lead to one page or to a strip of tabs. Each
 * page request is tracked in m_page, and an answer that is no longer current is dropped. showPage
 * joins the rows and moves m_minId and m_maxId, from which the next requests start.
 */
#include "app/campus/NewsViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/base/HtmlViewerController.h"
#include "app/base/PullRefreshBands.h"
#include "app/base/TypeTabStrip.h"
#include "app/campus/CampusPicture.h"
#include "app/campus/NewsTableViewCell.h"
#include "app/model/Bulletin.h"
#include "app/model/BulletinType.h"
#include "app/ui/Dialog.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

#include <charconv>

using namespace platform;

namespace {

constexpr const char* kRefreshMark = "1";
constexpr const char* kMoreMark = "2";
constexpr const char* kAlumniNews = "校友动态";
constexpr const char* kCampusNews = "岚大快讯";

// The title goes in the bar, while titleStr is sent with the page requests and heads an opened
// bulletin.
struct TitleRow {
    const char* type;
    bool (*matches)(const NewsViewController&);
    const char* title;
    const char* titleStr;
};

// Tried in order; for type "2" a later matching row overrides an earlier one.
const TitleRow kTitles[] = {
    {.type = "1",
     .matches = [](auto&) { return true; },
     .title = "通知公告",
     .titleStr = "通知公告"},
    {.type = "2",
     .matches = [](const NewsViewController& s) { return s.isXQ() && s.isXQNews(); },
     .title = "校庆新闻",
     .titleStr = ""},
    {.type = "2",
     .matches = [](const NewsViewController& s) { return s.isXQ() && s.bulletinTypeId() == "3"; },
     .title = "名人名家",
     .titleStr = "名人名家"},
    {.type = "2",
     .matches = [](const NewsViewController& s) { return s.isXQ() && s.bulletinTypeId() == "2"; },
     .title = "领导关怀",
     .titleStr = "领导关怀"},
    {.type = "2",
     .matches = [](const NewsViewController& s) { return !s.isXQ(); },
     .title = "岚大新闻",
     .titleStr = "岚大新闻"},
    {.type = "3",
     .matches = [](auto&) { return true; },
     .title = "校园新闻",
     .titleStr = "岚大快讯"},
    {.type = "4",
     .matches = [](const NewsViewController& s) { return s.bulletinTypeId() == "10"; },
     .title = "校友新闻",
     .titleStr = "校友新闻"},
    {.type = "4",
     .matches = [](const NewsViewController& s) { return s.bulletinTypeId() == "11"; },
     .title = "校友风采",
     .titleStr = "校友风采"},
    {.type = "4",
     .matches = [](const NewsViewController& s) { return s.bulletinTypeId() == "12"; },
     .title = "校友聚会",
     .titleStr = "校友聚会"},
};

// The integer at the start of a text, as a tag: "007" is 7, "" or "abc" is 0.
int leadingInteger(const std::string& text) {
    // Text after the digits is ignored, so "12ab" is 12. A number too large for an int gives 0, as
    // does a leading space.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data() ? value : 0;
}

Preferences& store() {
    return Preferences::standard();
}

} // namespace

NewsViewController::NewsViewController() = default;

NewsViewController::~NewsViewController() = default;

// Takes settings as text: a flag is true only for exactly "YES", and an unknown name changes
// nothing.
void NewsViewController::setSetting(const std::string& name, const std::string& value) {
    const bool yes = value == "YES";
    if (name == "type")
        m_type = value;
    else if (name == "bulletinTypeId")
        m_bulletinTypeId = value;
    else if (name == "isXQ")
        m_isXQ = yes;
    else if (name == "isXQNews")
        m_isXQNews = yes;
    else if (name == "isHistory")
        m_isHistory = yes;
}

void NewsViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    store().setString(kPicTypeKey, m_type);
    store().synchronize();
    // The titles must be set before start, which may send m_titleStr at once.
    setTitles();

    m_tableView = TableFactory::make({.frame = view()->bounds(),
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .flexible = true,
                                      .parent = view().get()});
    m_tableView->setAlwaysBounceVertical(true);
    m_tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // Made before start as well, since firstRequest asks the bands whether a load is under way.
    m_bands = std::make_unique<PullRefreshBands>(
        m_tableView, PullRefreshBands::Actions{.refresh = [this] { refreshTable(); },
                                               .more = [this] { loadMoreDataToTable(); }});
    start();
}

// With type "2", isXQ, isXQNews and id "3", the first match sets "校庆新闻" and the later one replaces
// it with "名人名家". Other types stop at their first match, and without a match both titles stay as
// they were.
void NewsViewController::setTitles() {
    for (const auto& row : kTitles)
        if (m_type == row.type && row.matches(*this)) {
            setTitle(row.title);
            m_titleStr = row.titleStr;
            if (m_type != "2")
                break;
        }
}

void NewsViewController::start() {
    if (m_type == "2" && m_isXQ) {
        m_tagColorStr = kAnniversaryTagColor;
        // A history list comes with its bulletin type id already set, so it needs no categories;
        // type "4" below goes the same way.
        if (m_isHistory)
            firstRequest();
        else
            gNetworkManager().getBulletinTypeListByType(m_type, m_tagColorStr, this);
    } else if (m_type == "4") {
        m_tagColorStr = kOrdinaryTagColor;
        firstRequest();
    } else {
        m_tagColorStr = kOrdinaryTagColor;
        gNetworkManager().getBulletinTypeListByType(m_type, m_tagColorStr, this);
    }
}

// Does nothing while a load is under way. firstrRefreshTable has no such check, so a caller that
// goes there directly has to end the earlier load itself.
void NewsViewController::firstRequest() {
    if (m_bands->isLoading())
        return;
    m_bands->showRefreshing();
    firstrRefreshTable();
}

void NewsViewController::firstrRefreshTable() {
    // Anniversary news starts with an empty titleStr, which is filled in before the request
    // carries it.
    if (m_isXQ && m_titleStr.empty())
        m_titleStr = kAlumniNews;
    m_bands->markRefreshing();
    // The same point id that the other loads use while no row has given them an anchor.
    requestPage(true, "0");
}

void NewsViewController::refreshTable() {
    // The anchor is the id of the first row and is unset until a page has brought rows.
    if (!m_maxId)
        m_maxId = "0";
    m_bands->markRefreshing();
    requestPage(true, *m_maxId);
}

void NewsViewController::loadMoreDataToTable() {
    if (!m_minId)
        m_minId = "0";
    requestPage(false, *m_minId);
}

// The direction picks both the call and its mark. Tracking the request lets networkFinished and
// networkFailed tell its answer from that of an earlier one.
void NewsViewController::requestPage(bool newer, const std::string& pointId) {
    auto& client = gNetworkManager();
    m_page.track(newer ? client.getNewsRefresh(m_bulletinTypeId, m_titleStr, kRefreshMark, pointId,
                                               m_tagColorStr, m_type, this)
                       : client.getNewsMore(m_bulletinTypeId, m_titleStr, kMoreMark, pointId,
                                            m_tagColorStr, m_type, this));
}

void NewsViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    switch (reqTypeOf(*header)) {
    case ReqType::BulletinTypeList:
        showCategories(header);
        break;
    case ReqType::NewsRefresh:
    case ReqType::NewsMore:
        // Only pages are checked against m_page; a category list is taken whenever it comes.
        if (m_page.isCurrent(*header))
            showPage(*header);
        break;
    default:
        break;
    }
}

void NewsViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // A page that did not come ends its band, so the list can load again.
    if (header && m_page.isCurrent(*header)) {
        m_page.clear();
        m_bands->finish();
    }
}

// Null entries are left out here, so the rest of the code uses m_typeArr without checking. A
// single category is loaded at once, as a strip with one tab would offer no choice.
void NewsViewController::showCategories(const std::shared_ptr<NetworkHeader>& header) {
    const auto* types = header->dataList<BulletinType>();
    if (!types)
        return;
    for (const auto& type : *types)
        if (type)
            m_typeArr.push_back(type);
    if (m_typeArr.size() == 1) {
        m_bulletinTypeId = m_typeArr.front()->bulletinTypeId();
        firstRequest();
    } else if (m_typeArr.size() > 1) {
        addTypesView();
    }
}

void NewsViewController::addTypesView() {
    // The strip is built only once.
    if (m_typeArr.empty() || m_typeScroll)
        return;
    const Rect bounds = view()->bounds();
    // The table moves down by the height of the strip and loses as much height, so its lower edge
    // stays in place.
    m_tableView->setFrame({0, kStripHeight, bounds.width, bounds.height - kStripHeight});

    const std::size_t count = m_typeArr.size();
    m_typeScroll = std::make_shared<ScrollView>(Rect{0, 0, bounds.width - 12, kStripHeight});
    m_typeScroll->setName("typeScroll");
    m_typeScroll->setBackgroundColor(Color::fromRGB(240, 243, 247));
    m_typeScroll->setUserInteractionEnabled(true);
    m_typeScroll->setShowsHorizontalScrollIndicator(false);
    std::vector<TypeTabStrip::Tab> tabs;
    tabs.reserve(count);
    // The tabs keep the order of m_typeArr, so the index of a tapped tab is also that of its
    // category.
    for (const auto& type : m_typeArr)
        tabs.push_back({.title = type->name(), .tag = leadingInteger(type->bulletinTypeId())});
    m_typeStrip = std::make_unique<TypeTabStrip>(m_typeScroll, std::move(tabs),
                                                 [this](std::size_t index) { typeClicked(index); });
    view()->addSubview(m_typeScroll);
    // Six tabs or more get this picture at the right; it has no action of its own.
    if (count > 5) {
        auto hint = std::make_shared<Button>(Rect{303, 10, 12, 20});
        hint->setName("fangxiang");
        hint->setBackgroundImage(Image::named("fangxiang.png"));
        view()->addSubview(hint);
    }
    // The first category loads without a tap. Its id is used as it came, and m_titleStr keeps the
    // value from setTitles until a tab is chosen.
    m_bulletinTypeId = m_typeArr.front()->bulletinTypeId();
    firstRequest();
}

void NewsViewController::typeClicked(std::size_t index) {
    if (index >= m_typeArr.size())
        return;
    const BulletinType& type = *m_typeArr[index];
    const int tag = leadingInteger(type.bulletinTypeId());
    // The rows and paging anchors of the earlier tab go at once, not when the new page comes.
    m_tableData.clear();
    m_minId.reset();
    m_maxId.reset();
    m_tableView->reloadData();
    const std::string title = type.name();
    store().setString(kNewsTypeNameKey, title);
    // An id such as "abc" gives tag 0 and leaves the stored id as it was, while the name is stored
    // in any case.
    if (tag != 0)
        store().setString(kNewsTypeIdKey, std::to_string(tag));
    store().synchronize();
    m_titleStr = title;
    // The id passes through the tag, so "007" is requested as "7".
    m_bulletinTypeId = std::to_string(tag);
    // The choice changed: a load of the earlier tab still under way no longer counts.
    m_bands->finish();
    // Called directly, as finish has just ended any earlier load.
    firstrRefreshTable();
}

// New rows go on top, older ones at the end. With rows 9, 8, 7, a refresh that brings 11, 10 gives
// 11, 10, 9, 8, 7, so m_maxId becomes 11 and m_minId stays 7; a further page of 6, 5 then moves
// m_minId to 5.
void NewsViewController::showPage(const NetworkHeader& header) {
    m_page.clear();
    std::vector<std::shared_ptr<Bulletin>> items;
    if (const auto* list = header.dataList<Bulletin>())
        for (const auto& item : *list)
            if (item)
                items.push_back(item);
    if (reqTypeOf(header) == ReqType::NewsRefresh) {
        // Only a refresh reports that nothing came; an empty page of older rows adds nothing and
        // shows no message.
        if (items.empty())
            Dialog::simpleToast("暂无新数据");
        else
            m_tableData.insert(m_tableData.begin(), items.begin(), items.end());
    } else {
        m_tableData.insert(m_tableData.end(), items.begin(), items.end());
    }
    m_bands->finish();
    // Without rows there are no ends to read the ids from, so the anchors stay. The separators
    // were off until now, so an empty table shows no lines.
    if (!m_tableData.empty()) {
        m_minId = m_tableData.back()->bulletinId();
        m_maxId = m_tableData.front()->bulletinId();
        m_tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    }
    m_tableView->reloadData();
}

int NewsViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<TableViewCell> NewsViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                         IndexPath indexPath) {
    // An index without a record still gets a cell, only not filled by this call.
    auto cell = reusableCell<NewsTableViewCell>(tableView);
    if (const auto bulletin = recordAt(m_tableData, indexPath))
        cell->configCellWithData(*bulletin);
    return cell;
}

double NewsViewController::heightForRowAtIndexPath(TableView&, IndexPath) {
    return NewsTableViewCell::kHeight;
}

void NewsViewController::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    const auto bulletin = recordAt(m_tableData, indexPath);
    if (!bulletin)
        return;
    // Covers lists for which no title matched. The fallback is kept in the member, so later page
    // requests send it too.
    if (m_titleStr.empty())
        m_titleStr = m_isXQ ? kAlumniNews : kCampusNews;
    auto page = std::make_shared<HtmlViewerController>();
    page->setTitleStr(m_titleStr);
    page->loadUrlBulletinChildenName(CampusPicture::serviceUrl(bulletin->newsUrl()), m_titleStr);
    if (auto* navigation = navigationController())
        navigation->pushViewController(page, true);
    // Otherwise the row would still be marked on return from the page.
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// As the table's delegate the screen receives its scroll events, and the bands can follow a pull
// only if both this and the end of the drag are passed on.
void NewsViewController::scrollViewDidScroll(ScrollView& scrollView) {
    m_bands->scrollViewDidScroll(scrollView);
}

void NewsViewController::scrollViewDidEndDragging(ScrollView& scrollView, bool) {
    m_bands->scrollViewDidEndDragging(scrollView);
}
