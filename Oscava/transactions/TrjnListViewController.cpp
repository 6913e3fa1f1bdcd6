/*
 * Runs a paged transaction list from the style a subclass supplies. Loading the view starts the
 * count request, the count's reply starts the page request, and page replies are appended to
 * m_dataArray, from which the table takes one section per record. Choosing another type or tapping
 * the retry image starts again at the count. m_page, m_mIsEglst and m_mIsEglstDownLoad together
 * decide whether load more sends a request, so they have to change in step. Both clients report to
 * the same two callbacks, which tell requests apart by tag.
 */
#include "Oscava/transactions/TrjnListViewController.h"

#include <algorithm>
#include <iterator>

#include "Oscava/entry/Nav.h"
#include "Oscava/entry/NoticeLabel.h"
#include "Oscava/entry/Tool.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/records/AWeekAndHistoryModel.h"
#include "Oscava/records/CommonTypeModel.h"
#include "Oscava/records/GetsJSONValues.h"
#include "Oscava/transactions/AweekCell.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"
#include "platform/ui/Button.h"

namespace oscava {
namespace {

constexpr const char* kAllTypes = "全部类型";
// In the record table the two identifiers keep cards and the load-more row from being reused for
// one another.
constexpr const char* kCardCell = "AweekCell";
constexpr const char* kCell = "cell";
constexpr const char* kLoadFailed = "数据加载失败";
constexpr double kMoreRowHeight = 44;
constexpr double kTypeRowHeight = 44;
constexpr double kHeaderHeight = 110;
// The header spans 64 to 174. The table's frame starts at 130, so its top inset comes to 174 - 130
// = 44.
constexpr double kHeaderBottom = 64 + kHeaderHeight;

std::string shown(const nlohmann::json& value) {
    return value.is_null() ? std::string() : CardJson::text(value);
}

// Returns a reference, so an absent value maps to a static null that outlives the call.
const nlohmann::json& valueOf(const HttpDataItem::Value& value) {
    static const nlohmann::json null;
    return value ? *value : null;
}

std::shared_ptr<platform::Label> headerLabel(const platform::Rect& frame, double fontSize,
                                             const std::string& name) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setName(name);
    label->setFont(platform::Font::fontWithName("Futura-Medium", fontSize));
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}

} // namespace

TrjnListViewController::Lines
TrjnListViewController::lines(const nlohmann::json& jnDateTime, const nlohmann::json& mercName,
                              const nlohmann::json& tranName, const nlohmann::json& sysName,
                              const nlohmann::json& posCode, const nlohmann::json& tranAmt,
                              const nlohmann::json& cardBalance) {
    // The order is fixed by the card: entry i is written to line i of AweekCell.
    return {shown(jnDateTime),
            shown(mercName),
            shown(tranName),
            shown(sysName),
            shown(posCode),
            Tool::amountText(tranAmt),
            Tool::amountText(cardBalance)};
}

void TrjnListViewController::viewDidLoad() {
    // Comes first because the title, the header and the requests read m_style. It is a copy, so
    // dates set on the subclass after this point have no effect.
    m_style = style();
    auto& root = *view();
    const auto bounds = root.bounds();
    Nav::background(root);
    root.addSubview(Nav::initWith2("", bounds.width,
                                   platform::whileAlive<CardListViewController>(
                                       this, &CardListViewController::leftBarButtonItemClicked)));
    root.addSubview(Nav::titleLabel(m_style.title, bounds.width));

    m_tableView = TableFactory::make({.frame = {0, 130, bounds.width, bounds.height - 130},
                                      .style = platform::TableViewStyle::Grouped,
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .parent = &root});
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    auto tableBackground = std::make_shared<platform::ImageView>(platform::Rect{});
    tableBackground->setImage(platform::Image::named("bgrepeat"));
    m_tableView->setBackgroundView(tableBackground);
    // Needed before startDownLoad, which writes to the number label made here. Adding the header
    // after the table also puts it on top.
    buildHeader(root);
    // The header lies over the table's top: the first card starts below it.
    m_tableView->setContentInset({.top = kHeaderBottom - m_tableView->frame().y});

    m_typeImageView = std::make_shared<platform::ImageView>(platform::Rect{150, 100, 165, 200});
    m_typeImageView->setName("typeImageView");
    m_typeImageView->setImage(platform::Image::named("droplist_bj"));
    m_typeImageView->setHidden(true);
    m_typeImageView->setUserInteractionEnabled(true);
    m_typeTableView = TableFactory::make({.frame = platform::Rect{5, 14, 155, 180},
                                          .dataSource = this,
                                          .delegate = this,
                                          .name = "typeTableView",
                                          .parent = m_typeImageView.get()});
    root.addSubview(m_typeImageView);

    // The fixed first entry has an empty code, which goes out as an empty trancode. A size of
    // exactly 1 later tells buttonCLicked that no types have been loaded.
    m_typeArray = {{kAllTypes, ""}};
    m_dataArray.clear();
    m_trancode.clear();
    m_page = 1;
    startDownLoad(0);
}

void TrjnListViewController::buildHeader(platform::View& root) {
    const double width = root.bounds().width;
    auto header = std::make_shared<platform::ImageView>(
        platform::Rect{0, kHeaderBottom - kHeaderHeight, width, kHeaderHeight});
    header->setImage(platform::Image::named("bgrepeat"));
    // Touches reach the type button through the header and the strip, so both images must accept
    // them.
    header->setUserInteractionEnabled(true);

    auto strip = std::make_shared<platform::ImageView>(platform::Rect{10, 10, 300, 27});
    strip->setImage(platform::Image::named("dateform_bj"));
    strip->setUserInteractionEnabled(true);
    auto button = std::make_shared<platform::Button>(platform::Rect{300 - 58, 0, 58, 27});
    button->setName("typeButton");
    button->setImage(platform::Image::named("kind_active"));
    button->setImage(platform::Image::named("kind_link"), platform::StateHighlighted);
    button->addAction(platform::ControlEvent::TouchUpInside,
                      platform::whileAlive(this, &TrjnListViewController::buttonCLicked));
    strip->addSubview(button);
    auto icon = std::make_shared<platform::ImageView>(platform::Rect{10, 1.5, 24, 24});
    icon->setImage(platform::Image::named("date_ico"));
    strip->addSubview(icon);
    auto date = std::make_shared<platform::Label>(platform::Rect{36, 0, 200, 27});
    date->setName("dateLabel");
    date->setBackgroundColor(platform::Color::clearColor());
    date->setText(m_style.dateText);
    strip->addSubview(date);
    header->addSubview(strip);

    m_typeLabel = headerLabel({20, 40, width - 40, 27}, 20, "typeLabel");
    m_typeLabel->setText(kAllTypes);
    header->addSubview(m_typeLabel);
    auto rule = std::make_shared<platform::View>(platform::Rect{20, 70, width - 40, 1});
    rule->setBackgroundColor(platform::Color::blackColor());
    header->addSubview(rule);
    m_numberLabel = headerLabel({20, 75, width - 40, 27}, 18, "numberLabel");
    header->addSubview(m_numberLabel);
    root.addSubview(header);
}

// The page request sends m_page, not the argument, as pageIndex, so callers must set m_page first.
// The client is made on first use and then kept.
void TrjnListViewController::startDownLoad(int which) {
    // A request on the client cancels the one it has in flight.
    if (!m_hd) {
        m_hd = std::make_unique<HttpDownLoadData>();
        m_hd->setDelegate(this);
    }
    const auto account = CardServer::storedField("account", CardServer::kAccountKey);
    const auto trancode = platform::FormField::text("trancode", m_trancode);
    const auto begin = platform::FormField::text("begindate", m_style.beginDate);
    const auto end = platform::FormField::text("enddate", m_style.endDate);
    // The screen's spinner starts with the count and is left running through the first page
    // request. Load more does not start it, because its row has an indicator of its own.
    if (which == 0) {
        m_aiv.start(*view());
        m_faildImage.hide();
        m_numberLabel->setText("正在查询请稍后...");
        m_hd->downLoadDataWithUrl(CardServer::url("/Api/Card/GetTrjnCount"),
                                  {account, begin, end,
                                   platform::FormField::text("type", m_style.countType), trancode,
                                   CardServer::tokenField()},
                                  kCountTag);
        return;
    }
    CardForm form{account};
    // Without this flag the page request leaves the two date fields out altogether, whereas the
    // count sends them even when empty.
    if (m_style.pageHasDates) {
        form.push_back(begin);
        form.push_back(end);
    }
    form.push_back(trancode);
    form.push_back(platform::FormField::text("pageIndex", std::to_string(m_page)));
    form.push_back(platform::FormField::text("pageSize", "10"));
    form.push_back(CardServer::tokenField());
    m_hd->downLoadDataWithUrl(CardServer::url(m_style.pagePath), form, m_style.pageTag);
}

void TrjnListViewController::downLoadComplete(HttpDownLoadData& client) {
    // A copy: the next request on the client empties its reply.
    const std::string bytes = client.mData();
    // Whatever is neither a type nor a count reply is taken as a page, so a style's pageTag must
    // differ from 700 and 7000.
    if (client.mNumber() == kConsumeTypeTag)
        typeReply(bytes);
    else if (client.mNumber() == kCountTag)
        countReply(bytes);
    else
        pageReply(bytes);
}

void TrjnListViewController::countReply(const std::string& bytes) {
    const auto reply = CardJson::parse(bytes);
    // An unreadable count does not hold up the list: the page is requested anyway, and its reply
    // stops the spinner.
    if (!reply.is_object()) {
        m_numberLabel->setText("获取条数信息错误。");
        startDownLoad(1);
        return;
    }
    const auto& count = CardJson::member(reply, "obj");
    // A null count ends the query here. No page reply will follow, so the spinner has to be
    // stopped at this point.
    if (count.is_null()) {
        m_aiv.stop();
        m_numberLabel->setText("本次查询没有记录");
        return;
    }
    m_numberLabel->setText("共 " + CardJson::text(count) + " 笔查询结果");
    startDownLoad(1);
}

void TrjnListViewController::pageReply(const std::string& bytes) {
    m_aiv.stop();
    // Cleared before the reload below, because the load-more row picks its image and animation
    // from this flag. The next line lets load more and the type request go ahead again.
    m_mIsCellAiv = false;
    m_mIsEglstDownLoad = true;
    // An empty body, like one that is no JSON, is a page without records.
    std::vector<Lines> page;
    // Two record formats are brought to the same seven lines, so the table need not know which one
    // arrived.
    if (m_style.readsModels) {
        for (const auto& r : GetsJSONValues::tranHttpDataToModel<AWeekAndHistoryModel>(bytes))
            page.push_back(lines(r.JnDateTime(), r.MercName(), r.TranName(), r.SysName(),
                                 r.PosCode(), r.TranAmt(), r.CardBalance()));
    } else {
        // The obj numbers follow the parameters of lines(), not their own order: obj7 fills the
        // first line, obj10 the second and obj3 the last.
        for (const auto& item : GetsJSONValues::getsAweekAndHistoryData(bytes))
            page.push_back(lines(valueOf(item.obj7()), valueOf(item.obj10()), valueOf(item.obj14()),
                                 valueOf(item.obj12()), valueOf(item.obj8()), valueOf(item.obj13()),
                                 valueOf(item.obj3())));
    }
    m_dataArray.insert(m_dataArray.end(), page.begin(), page.end());
    // Has to follow the insert, as it tests the whole list and not just this page. The drop-down
    // is then raised so that the notice cannot cover it.
    WhenTheDownloadDataIsEmpty();
    view()->bringSubviewToFront(m_typeImageView.get());
    // Takes the size of this page, not of the list: an empty third page marks the end although 20
    // records are shown.
    toDeterminewhetherTheAcquisitionCompleted(page.size());
    m_tableView->reloadData();
}

// Types are added after the fixed first entry. A reply without types leaves the size at 1, so the
// next press of the button asks again.
void TrjnListViewController::typeReply(const std::string& bytes) {
    for (const auto& type : GetsJSONValues::tranHttpDataToModel<CommonTypeModel>(bytes))
        m_typeArray.push_back({CardJson::text(type.Name()),
                               CardJson::text(m_style.readsModels ? type.Value() : type.Code())});
    m_typeTableView->reloadData();
}

void TrjnListViewController::WhenTheDownloadDataIsEmpty() {
    NoticeLabel::showIf(m_dataArray.empty(), *view(), m_emptyLabel, 93.5, "没有您要查询的记录");
}

void TrjnListViewController::toDeterminewhetherTheAcquisitionCompleted(std::size_t pageRecords) {
    // A short page is not yet the end: after a page of 4 records one more request is needed, and
    // its empty reply sets the mark. A page with records clears the mark, which is how the list
    // becomes open again after a change of type.
    m_mIsEglst = pageRecords == 0;
    if (!m_mIsEglst)
        return;
    // Takes back the step made by dataIsLoaded, so an empty page 3 leaves m_page at 2. The lower
    // bound keeps an empty first page at 1.
    m_page = std::max(1, m_page - 1);
    dataLoadingCompleteAnimation();
}

void TrjnListViewController::dataLoadingCompleteAnimation() {
    banner("没有更多数据");
}

void TrjnListViewController::downLoadFaild(HttpDownLoadData& client) {
    // A failed type request leaves the records, the page number and the flags alone, since none of
    // them depends on it.
    if (client.mNumber() == kConsumeTypeTag) {
        m_numberLabel->setText(kLoadFailed);
        banner(kLoadFailed);
        return;
    }
    if (m_emptyLabel)
        m_emptyLabel->setHidden(true);
    // A failed request is no longer outstanding. Without this, load more would ignore all further
    // taps.
    m_mIsEglstDownLoad = true;
    auto& root = *view();
    const auto bounds = root.bounds();
    m_faildImage.place(root, bounds.width, bounds.height,
                       platform::whileAlive(this, &TrjnListViewController::tapPress),
                       m_dataArray.empty());
    m_aiv.stop();
    m_mIsCellAiv = false;
    m_tableView->reloadData();
    banner(kLoadFailed);
    // A failed count has not moved the page. A failed page steps back, so the next load more asks
    // for the same one: 3 fails, m_page drops to 2 and is raised to 3 again.
    if (client.mNumber() == kCountTag)
        m_numberLabel->setText(kLoadFailed);
    else
        m_page = std::max(1, m_page - 1);
}

void TrjnListViewController::tapPress() {
    m_faildImage.hide();
    startDownLoad(0);
}

void TrjnListViewController::dataIsLoaded() {
    if (m_dataArray.empty())
        return;
    // At the end of the list a tap repeats the banner and sends nothing.
    if (m_mIsEglst) {
        dataLoadingCompleteAnimation();
        return;
    }
    // A second tap while a page is outstanding is dropped. It would otherwise raise m_page again
    // and cancel the request in flight, skipping a page.
    if (!m_mIsEglstDownLoad)
        return;
    m_mIsCellAiv = true;
    ++m_page;
    // m_page is at least 2 after the increment, so this cannot be mistaken for the count request,
    // which is 0.
    startDownLoad(m_page);
    m_mIsEglstDownLoad = false;
    m_tableView->reloadData();
}

void TrjnListViewController::buttonCLicked() {
    // The types are asked through a second client, so that the request cannot cancel one for the
    // list. The drop-down does not wait for the reply: it opens with the entries it has, and
    // typeReply reloads it.
    if (m_typeArray.size() == 1 && m_mIsEglstDownLoad) {
        if (!m_typeHd) {
            m_typeHd = std::make_unique<HttpDownLoadData>();
            m_typeHd->setDelegate(this);
        }
        m_typeHd->downLoadDataWithUrl(CardServer::url("/Api/Card/GetConsumeType"),
                                      {platform::FormField::text("", "")}, kConsumeTypeTag);
    }
    m_typeImageView->setHidden(!m_typeImageView->isHidden());
    if (!m_typeImageView->isHidden())
        view()->bringSubviewToFront(m_typeImageView.get());
}

bool TrjnListViewController::isDropDownOpen() const {
    return m_typeImageView && !m_typeImageView->isHidden();
}

void TrjnListViewController::closeDropDown() {
    m_typeImageView->setHidden(true);
}

void TrjnListViewController::chooseType(std::size_t index) {
    // Types are compared by name with the label, so choosing the current one merely closes the
    // drop-down. An index outside the list is ignored in the same way.
    if (index < m_typeArray.size() && m_typeArray[index].name != m_typeLabel->text()) {
        m_typeLabel->setText(m_typeArray[index].name);
        m_trancode = m_typeArray[index].code;
        // The old records are removed and the table reloaded before the new count is requested, so
        // records of the former type do not stand under the new label or mix with its pages.
        m_page = 1;
        m_dataArray.clear();
        m_tableView->reloadData();
        // The count request does not touch the notice, so one left from the former type is hidden
        // here.
        if (m_emptyLabel)
            m_emptyLabel->setHidden(true);
        startDownLoad(0);
    }
    closeDropDown();
}

int TrjnListViewController::numberOfSectionsInTableView(platform::TableView& tableView) {
    if (&tableView == m_typeTableView.get())
        return 1;
    // Ten records give 11 sections: 0 to 9 hold the cards and 10 the load-more row. An empty list
    // has no sections, and so no load-more row.
    return m_dataArray.empty() ? 0 : static_cast<int>(m_dataArray.size()) + 1;
}

int TrjnListViewController::numberOfRowsInSection(platform::TableView& tableView, int) {
    if (&tableView == m_typeTableView.get())
        return static_cast<int>(m_typeArray.size());
    return 1;
}

std::shared_ptr<platform::TableViewCell>
TrjnListViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                              platform::IndexPath indexPath) {
    // Both tables use this object as their data source, so the drop-down is handled first and by
    // address.
    if (&tableView == m_typeTableView.get()) {
        const auto row = indexIn(m_typeArray, indexPath.row);
        if (!row)
            return nullptr;
        auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
        if (!cell) {
            cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                             kCell);
            cell->setBackgroundColor(platform::Color::clearColor());
            cell->textLabel()->setTextAlignment(platform::TextAlignment::Center);
        }
        cell->textLabel()->setText(m_typeArray[*row].name);
        return cell;
    }
    // A section without a record falls through to the load-more row below.
    if (const auto section = indexIn(m_dataArray, indexPath.section)) {
        auto cell = reusableCell<AweekCell>(tableView, kCardCell);
        // kLines must not exceed the seven entries of Lines.
        for (std::size_t i = 0; i < AweekCell::kLines; ++i)
            cell->line(i)->setText(m_dataArray[*section][i]);
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    if (!cell) {
        cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, kCell);
        cell->setName("loadMoreCell");
        cell->setBackgroundColor(platform::Color::clearColor());
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // One indicator serves the load-more row for the life of the screen. It is added to the cell
    // on each pass, because the table may hand back a different cell.
    if (!m_cellAiv) {
        m_cellAiv = std::make_shared<platform::ActivityIndicatorView>(
            platform::ActivityIndicatorViewStyle::Gray);
        m_cellAiv->setName("mCellAiv");
        m_cellAiv->setCenter({view()->bounds().width / 2 - 50, kMoreRowHeight / 2});
    }
    cell->contentView()->addSubview(m_cellAiv);
    cell->imageView()->setImage(platform::Image::named(m_mIsCellAiv ? "loading" : "list_loadMore"));
    if (m_mIsCellAiv)
        m_cellAiv->startAnimating();
    else
        m_cellAiv->stopAnimating();
    return cell;
}

double TrjnListViewController::heightForRowAtIndexPath(platform::TableView& tableView,
                                                       platform::IndexPath indexPath) {
    if (&tableView == m_typeTableView.get())
        return kTypeRowHeight;
    // Uses the same test as cellForRowAtIndexPath, so heights and cells agree on which section is
    // the load-more row.
    return indexIn(m_dataArray, indexPath.section) ? AweekCell::kHeight : kMoreRowHeight;
}

double TrjnListViewController::heightForFooterInSection(platform::TableView&, int) {
    return 1;
}

void TrjnListViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                     platform::IndexPath indexPath) {
    if (&tableView == m_typeTableView.get()) {
        if (const auto row = indexIn(m_typeArray, indexPath.row))
            chooseType(*row);
        return;
    }
    // A tap in the record table also closes an open drop-down, whichever row it hits.
    tableView.deselectRowAtIndexPath(indexPath, false);
    closeDropDown();
    // The section after the records holds the load-more row.
    if (indexPath.section == std::ssize(m_dataArray))
        dataIsLoaded();
}

} // namespace oscava
