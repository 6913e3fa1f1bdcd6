/*
 * Runs a paged list: records in section 0 and one footer row in section 1 whose tap loads the next
 * page. dataIsLoaded advances the page and calls the derived startDownLoad; the outcome comes back
 * through showAppended or pageFailed, which restore the footer text and correct the page number.
 * m_mIsEglstDownLoad is false while a page is on its way, and m_mIsEglst is true once an empty
 * page has marked the end. The footer shows m_mString, so a change to it needs a table reload.
 */
#include "Oscava/entry/CardPageListViewController.h"

#include <algorithm>

#include "Oscava/entry/Nav.h"
#include "Oscava/entry/NoticeLabel.h"
#include "PXLibrary/TableFactory.h"
#include "platform/WhileAlive.h"

namespace oscava {
namespace {
constexpr const char* kFooterCell = "cell";
} // namespace

void CardPageListViewController::buildList(const std::string& title) {
    auto& root = *view();
    const auto bounds = root.bounds();
    auto background = Nav::background(root);
    m_tableView = TableFactory::make({.frame = {0, 44, bounds.width, bounds.height - 44},
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .flexible = true,
                                      .backgroundColor = platform::Color::clearColor(),
                                      .parent = background.get()});
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    root.addSubview(Nav::initWith2("", bounds.width,
                                   platform::whileAlive<CardListViewController>(
                                       this, &CardListViewController::leftBarButtonItemClicked)));
    root.addSubview(Nav::titleLabel(title, bounds.width));
}

int CardPageListViewController::numberOfSectionsInTableView(platform::TableView&) {
    return 2;
}

int CardPageListViewController::numberOfRowsInSection(platform::TableView&, int section) {
    if (section == 0)
        return static_cast<int>(recordCount());
    // Without records there is no footer, so an empty list offers nothing to tap.
    return recordCount() == 0 ? 0 : 1;
}

std::shared_ptr<platform::TableViewCell>
CardPageListViewController::footerCell(platform::TableView& tableView) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kFooterCell);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kFooterCell);
        cell->setBackgroundColor(platform::Color::clearColor());
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->textLabel()->setTextAlignment(platform::TextAlignment::Center);
    }
    // Set outside the creation branch because a recycled footer still has its old text.
    cell->textLabel()->setText(m_mString);
    return cell;
}

void CardPageListViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                         platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section == 1)
        dataIsLoaded();
}

void CardPageListViewController::stepPageBack() {
    // Undoes the step of a page that brought nothing, and never goes below page 1.
    m_page = std::max(1, m_page - 1);
}

void CardPageListViewController::dataIsLoaded() {
    if (recordCount() == 0)
        return;
    if (m_mIsEglst) {
        dataLoadingCompleteAnimation();
        return;
    }
    // A tap during a request is ignored; otherwise two quick taps on page 1 would move to page 3
    // before page 2 arrived.
    if (!m_mIsEglstDownLoad)
        return;
    // The page has to advance before startDownLoad, which puts m_page into the request.
    ++m_page;
    m_mIsEglstDownLoad = false;
    startDownLoad();
    m_mString = kLoading;
    m_tableView->reloadData();
    // From five records on, the spinner that startDownLoad has started is moved to the place the
    // derived screen chooses.
    if (recordCount() > 4)
        placeLoadingSpinner();
}

void CardPageListViewController::dataLoadingCompleteAnimation() {
    m_mString = kNoMore;
    m_tableView->reloadData();
    banner(kNoMore);
}

void CardPageListViewController::WhenTheDownloadDataIsEmpty() {
    // One label at most, and none while there are records.
    if (recordCount() > 0 || m_emptyLabel)
        return;
    const auto bounds = view()->bounds();
    m_emptyLabel =
        NoticeLabel::make({0, 44, bounds.width, bounds.height - 44}, "没有您要查询的记录");
    view()->addSubview(m_emptyLabel);
}

void CardPageListViewController::showAppended(std::size_t pageRecords) {
    // The new records must already be in the derived array, since the reload and the empty check
    // both read recordCount. The end check comes last because it may replace this text with
    // kNoMore.
    m_mString = kLoadMore;
    m_tableView->reloadData();
    WhenTheDownloadDataIsEmpty();
    toDeterminewhetherTheAcquisitionCompleted(pageRecords);
}

void CardPageListViewController::pageFailed() {
    stepPageBack();
    // Reopens the gate that dataIsLoaded closed, so the user can try the page again.
    m_mIsEglstDownLoad = true;
    m_mString = kLoadMore;
    m_tableView->reloadData();
    banner("数据加载失败");
}

void CardPageListViewController::toDeterminewhetherTheAcquisitionCompleted(
    std::size_t pageRecords) {
    // Only an empty page marks the end: with 20 records in pages of 10, page 3 brings 0, m_page
    // returns to 2 and later taps just repeat the notice. A short page doesn't end the list.
    m_mIsEglst = pageRecords == 0;
    if (!m_mIsEglst)
        return;
    stepPageBack();
    dataLoadingCompleteAnimation();
}

} // namespace oscava
