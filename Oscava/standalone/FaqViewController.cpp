/*
 * Shows notices in tabs, one per notice type, loading each tab's list page by page. viewDidLoad
 * requests the types; their reply builds the tab strip and requests the first page of the first
 * tab. Each tab keeps its own page number, list and end mark, while m_shownList is a copy of the
 * current tab's list that feeds the table. Scrolling to the bottom or tapping the footer row goes
 * through dataIsLoaded to the next page. The page number is raised before a request and lowered
 * again when the request fails or brings nothing.
 */
#include "Oscava/standalone/FaqViewController.h"

#include "Oscava/entry/CellParts.h"
#include <algorithm>

#include "Oscava/entry/Nav.h"
#include "Oscava/entry/NoticeLabel.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/records/GetsJSONValues.h"
#include "Oscava/standalone/Details.h"
#include "Oscava/standalone/NoticeCell.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/HttpForm.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"

namespace oscava {
namespace {

constexpr const char* kNoticeCell = "NoticeCell";
constexpr const char* kCell = "cell";
constexpr const char* kLoadMore = "加载更多";
// Serves as footer text and as state: while m_mString equals it, scrollViewDidScroll starts no
// further load.
constexpr const char* kLoading = "加载中...";
constexpr const char* kNoMore = "没有更多数据";
constexpr double kFooterHeight = 44;
constexpr double kScrollDelay = 0.01;
// More notices than this get the footer row and may load more.
constexpr std::size_t kShortList = 3;

// Up to count characters of text from position; "" where the text is too short.
std::string clipped(const std::string& text, std::size_t position, std::size_t count) {
    return position < text.size() ? text.substr(position, count) : std::string();
}

// Null becomes empty text here and does not reach CardJson::text.
std::string textOf(const nlohmann::json& value) {
    return value.is_null() ? std::string() : CardJson::text(value);
}

} // namespace

// Splits at each '=', blank and '&', so "sysCode=5&typeCode=7" gives sysCode, 5, typeCode, 7. The
// result has at least one element, even for empty input, which lets startDownLoad call back() on
// it. Adjacent separators produce empty pieces.
std::vector<std::string> FaqViewController::items(const std::string& parameters) {
    std::vector<std::string> parts(1);
    for (char c : parameters) {
        if (c == '=' || c == ' ' || c == '&')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

void FaqViewController::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    Nav::background(root);
    root.addSubview(
        Nav::initWith2("", bounds.width,
                       platform::whileAlive(static_cast<CardListViewController*>(this),
                                            &CardListViewController::leftBarButtonItemClicked)));
    auto title = Nav::titleLabel(m_mTitle, bounds.width);
    title->setFrame({80, m_mH, bounds.width - 160, 44});
    root.addSubview(title);
    m_tableView =
        TableFactory::make({.frame = {0, m_mH + 93.5, bounds.width, bounds.height - 93 - m_mH},
                            .dataSource = this,
                            .delegate = this,
                            .name = "tableView",
                            .noEmptyRows = true,
                            .backgroundColor = platform::Color::clearColor(),
                            .parent = &root});
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_mString = kLoadMore;
    m_mTypeNum = 0;
    // Tab state is reset to page 1 before the first request, since getPageIndex and the reply
    // handlers read it.
    m_datasDict.clear();
    for (int i = 0; i < 4; ++i)
        m_datasDict[i].page = 1;
    startDownLoad(0);
}

bool FaqViewController::usableParameters() const {
    // "(null)" is the text Objective-C string formatting gives for a nil object, so it counts as
    // no parameters.
    return !m_mParAs.empty() && m_mParAs != "(null)";
}

// With flag 0 it requests the notice types, otherwise one page of the current tab. The tag sent
// along tells downLoadComplete which kind of reply it has. Without usable parameters nothing is
// requested, and the alert's button leads back to the root screen.
void FaqViewController::startDownLoad(int flag) {
    if (!usableParameters()) {
        auto alert = std::make_shared<platform::AlertView>("", "系统异常!", nullptr, "确 定");
        alert->setClickHandler(platform::whileAlive(this, [](FaqViewController& screen, int) {
            if (auto* navigation = screen.navigationController())
                navigation->popToRootViewControllerAnimated(true);
        }));
        alert->show();
        return;
    }
    const auto parts = items(m_mParAs);
    CardForm form;
    int tag = kTypesTag;
    if (flag == 0) {
        m_spinner.start(*view());
        form = {platform::FormField::text("typeCode", parts.back())};
    } else {
        const auto index = static_cast<std::size_t>(m_mTypeNum);
        // The tab number indexes the type list. When the server gave no types, the last piece of
        // the parameters is the type code, and the screen works as a single list.
        const auto code = index < m_types.size() ? textOf(m_types[index].Code()) : parts.back();
        form = {platform::FormField::text("typeCode", code),
                platform::FormField::text("sysCode", parts.size() > 1 ? parts[1] : ""),
                platform::FormField::text("pageIndex", getPageIndex()),
                platform::FormField::text("pageSize", "10")};
        tag = kPageTag;
    }
    if (!m_hd)
        m_hd = std::make_unique<HttpDownLoadData>();
    m_hd->setDelegate(this);
    m_hd->downLoadDataWithUrl(CardServer::url(tag == kTypesTag ? "/Api/OscNotice/GetChildType"
                                                               : "/Api/OscNotice/GetContents"),
                              form, tag);
}

void FaqViewController::downLoadComplete(HttpDownLoadData& client) {
    if (client.mNumber() != kTypesTag) {
        showPage(client.mData());
        return;
    }
    // Set even when the type list is empty, so that a retry in tapPress asks for notices and not
    // for the types again.
    m_typesArrived = true;
    auto types = GetsJSONValues::tranHttpDataToModel<CardNoticeTypeModel>(client.mData());
    m_types.insert(m_types.end(), types.begin(), types.end());
    if (!m_types.empty()) {
        getOscNotice(m_types);
    } else {
        const auto bounds = view()->bounds();
        // With no types there is no tab strip, so the table moves up to the lower edge of the
        // 44-point bar.
        m_tableView->setFrame({0, 44, bounds.width, bounds.height - 47});
    }
    startDownLoad(1);
}

// Appends the page to the current tab's list and copies the whole list to m_shownList. With 25
// notices, pages 1 to 3 bring 10, 10 and 5; page 4 comes back empty, so the page number returns to
// 3 and the tab is marked as ended.
void FaqViewController::showPage(const std::string& bytes) {
    m_contentsArray = GetsJSONValues::tranHttpDataToModel<FaqModel>(bytes);
    auto& current = tab();
    // The list is created even for an empty page; buttonClicked then takes the tab as loaded and
    // sends no new request.
    if (!current.list)
        current.list.emplace();
    current.list->insert(current.list->end(), m_contentsArray.begin(), m_contentsArray.end());
    m_shownList = *current.list;
    if (m_contentsArray.empty()) {
        setPageIndex(0);
        current.ended = true;
        dataLoadingCompleteAnimation();
    }
    WhenTheDownloadDataIsEmpty();
    // Has to precede reloadData, which puts this text in the footer row; it also lets scrolling
    // start loads again.
    m_mString = kLoadMore;
    m_tableView->reloadData();
    m_spinner.stop();
}

void FaqViewController::WhenTheDownloadDataIsEmpty() {
    // Judged by the whole list and not by the last page: an empty later page brings the banner
    // alone.
    NoticeLabel::showIf(m_shownList.empty(), *view(), m_emptyLabel, 93.5, "没有您要查询的资料");
}

void FaqViewController::dataLoadingCompleteAnimation() {
    banner(kNoMore);
}

// Needs at least one type, because the strip's width is divided by their number; downLoadComplete
// checks that first. On a 320-wide view the strip is 300 wide, so three types get 100 each, at 0,
// 100 and 200.
void FaqViewController::getOscNotice(const std::vector<CardNoticeTypeModel>& types) {
    auto& root = *view();
    const double width = root.bounds().width - 20;
    auto strip = std::make_shared<platform::ImageView>(platform::Rect{10, m_mH + 56, width, 25.5});
    strip->setImage(platform::Image::named("tab_bj"));
    strip->setUserInteractionEnabled(true);
    strip->setName("tabStrip");
    root.addSubview(strip);
    m_tabButtons.clear();
    const double tabWidth = width / static_cast<double>(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect{tabWidth * static_cast<double>(i), 0, tabWidth, 25.5});
        button->setTitle(textOf(types[i].Name()));
        button->setTitleFont(platform::Font::fontWithName("Futura-Medium", 14));
        button->setTag(static_cast<int>(i));
        button->setBackgroundImage(platform::Image::named("tabliHover"),
                                   platform::StateHighlighted);
        auto clicked = platform::whileAlive(this, &FaqViewController::buttonClicked);
        // The tag is the type's index in m_types. It comes back through buttonClicked as
        // m_mTypeNum, so buttons and types must keep the same order.
        const int tag = static_cast<int>(i);
        button->addAction(platform::ControlEvent::TouchUpInside, [clicked, tag] { clicked(tag); });
        strip->addSubview(button);
        m_tabButtons.push_back(button);
    }
    markSelected(0);
}

void FaqViewController::markSelected(int index) {
    for (const auto& button : m_tabButtons) {
        const bool selected = button->tag() == index;
        button->setBackgroundImage(selected ? platform::Image::named("tabli_hover")
                                            : platform::Image());
        button->setTitleColor(selected ? platform::Color::whiteColor()
                                       : platform::Color::blackColor());
    }
}

// Switches tabs: the old tab's messages and request are cleared first, then the new tab shows its
// stored list or, on its first visit, requests a page.
void FaqViewController::buttonClicked(int tag) {
    m_spinner.stop();
    m_mString = kLoadMore;
    if (m_emptyLabel)
        m_emptyLabel->setHidden(true);
    m_faildImage.hide();
    // showPage files a reply under whichever tab is current, so the old tab's client is dropped
    // before m_mTypeNum changes; startDownLoad creates a new one.
    m_hd.reset();
    markSelected(tag);
    m_tableView->setContentOffset({0, 0});
    m_mTypeNum = tag;
    m_shownList.clear();
    if (tab().list) {
        m_shownList = *tab().list;
    } else {
        // Loading a further page leaves the spinner near the bottom edge, so it is moved back to
        // the centre.
        m_spinner.moveTo(view()->bounds().center());
        m_spinner.start(*view());
        startDownLoad(1);
    }
    m_tableView->reloadData();
}

std::string FaqViewController::getPageIndex() const {
    const auto found = m_datasDict.find(m_mTypeNum);
    return std::to_string(found == m_datasDict.end() ? 1 : found->second.page);
}

// Step 1 goes one page forward and any other value one page back, never below 1. A failed first
// page therefore stays at 1.
void FaqViewController::setPageIndex(int step) {
    auto& page = tab().page;
    page = step == 1 ? page + 1 : std::max(1, page - 1);
}

// Shared by the footer tap and the scroll timer. An ended tab shows the banner again and sends
// nothing.
void FaqViewController::dataIsLoaded() {
    if (tab().ended)
        dataLoadingCompleteAnimation();
    else
        startDownLoadCardType();
}

void FaqViewController::startDownLoadCardType() {
    if (m_shownList.empty())
        return;
    m_mString = kLoading;
    // Reloading makes the footer row show the loading text before the request goes out.
    m_tableView->reloadData();
    if (m_shownList.size() <= kShortList)
        return;
    const auto bounds = view()->bounds();
    m_spinner.start(*view());
    m_spinner.moveTo({bounds.width / 2 - 60, bounds.height - 22});
    // Raised before startDownLoad, which reads it through getPageIndex. From page 2 this asks for
    // page 3; if that fails, downLoadFaild returns to 2 and the next attempt asks for 3 again.
    setPageIndex(1);
    startDownLoad(1);
}

// Handles failed type and page requests alike. Notices already loaded stay in the table, and the
// footer returns to its normal text so that loading can be tried again.
void FaqViewController::downLoadFaild(HttpDownLoadData&) {
    auto& root = *view();
    const auto bounds = root.bounds();
    m_faildImage.place(root, bounds.width, bounds.height,
                       platform::whileAlive(this, &FaqViewController::tapPress),
                       m_shownList.empty());
    m_spinner.stop();
    if (m_emptyLabel)
        m_emptyLabel->setHidden(true);
    m_mString = kLoadMore;
    m_tableView->reloadData();
    setPageIndex(0);
    banner("数据加载失败");
}

void FaqViewController::tapPress() {
    m_faildImage.hide();
    m_spinner.start(*view());
    startDownLoad(m_typesArrived ? 1 : 0);
}

// A list of 3 gives 3 rows, a list of 4 gives 5 with the footer. The other table methods recognise
// the footer as the row for which indexIn finds no record.
int FaqViewController::numberOfRowsInSection(platform::TableView&, int) {
    if (m_shownList.empty())
        return 0;
    return static_cast<int>(m_shownList.size() + (m_shownList.size() > kShortList ? 1 : 0));
}

double FaqViewController::heightForRowAtIndexPath(platform::TableView&,
                                                  platform::IndexPath indexPath) {
    return indexIn(m_shownList, indexPath.row) ? NoticeCell::kHeight : kFooterHeight;
}

std::shared_ptr<platform::TableViewCell>
FaqViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                         platform::IndexPath indexPath) {
    const auto row = indexIn(m_shownList, indexPath.row);
    if (!row) {
        auto cell = CellParts::plainCell(tableView, kCell);
        cell->setBackgroundColor(platform::Color::clearColor());
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->textLabel()->setText(m_mString);
        cell->textLabel()->setTextAlignment(platform::TextAlignment::Center);
        return cell;
    }
    auto cell = reusableCell<NoticeCell>(tableView, kNoticeCell);
    const auto& notice = m_shownList[*row];
    const auto date = textOf(notice.StrCreateTime());
    cell->titleLabel()->setText(textOf(notice.Title()));
    cell->title2Label()->setText(textOf(notice.DepartmentName()));
    cell->title4Label()->setText(clipped(date, 0, 4));
    // "2015-03-09" gives "2015" above and "03/09" here; for a text that is too short, clipped
    // returns empty pieces instead of letting substr throw.
    cell->title5Label()->setText(clipped(date, 5, 2) + "/" + clipped(date, 8, 2));
    cell->leftImage()->setImage(
        platform::Image::named(notice.status() == 1 ? "listliLink" : "listli_hover"));
    return cell;
}

void FaqViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath indexPath) {
    const auto row = indexIn(m_shownList, indexPath.row);
    if (!row) {
        dataIsLoaded();
        return;
    }
    auto& notice = m_shownList[*row];
    auto details = std::make_shared<Details>();
    // The ID is encoded because a character such as '&' or '#' in it would otherwise change the
    // address.
    details->setMAppUrl("notice/detail?id=" +
                        platform::HttpForm::encodeComponent(textOf(notice.ID())));
    if (auto* navigation = navigationController())
        navigation->pushViewController(details, true);
    notice.setStatus(1);
    // m_shownList is a copy, so the tab's own list is marked too; otherwise the read mark would be
    // lost when the next page or a tab change copies that list again.
    if (auto& list = tab().list; list && *row < list->size())
        (*list)[*row].setStatus(1);
    tableView.reloadData();
}

void FaqViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    const double offset = scrollView.contentOffset().y;
    const double content = scrollView.contentSize().height;
    const double frame = scrollView.frame().height;
    // Goes on only at the exact bottom, for example offset 440 with content 840 and frame 400, or
    // at any offset when the content is shorter than the frame.
    if ((offset != content - frame && content >= frame) || m_mString == kLoading)
        return;
    // The timer lets this scroll callback return first, as dataIsLoaded may reload the table that
    // is scrolling.
    m_scrollTrigger = platform::Timer::scheduled(
        kScrollDelay, false, platform::whileAlive(this, &FaqViewController::dataIsLoaded));
}

} // namespace oscava
