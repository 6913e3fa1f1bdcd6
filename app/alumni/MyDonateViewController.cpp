/*
 * Loads donation orders page by page into one list, shows the totals above it and lets an unpaid
 * order be paid or deleted. Refreshing and loading more both end in requestPage, and the answer
 * comes back through networkFinished or networkFailed. m_pageIndex tells showPage whether to
 * replace the list or append to it. A deletion takes the row away at once and parks it in
 * m_pendingDeletes until the service answers; a failure puts it back. viewDidLoad must have run
 * first, because the answers use the table, the label and m_bands it creates.
 */
#include "app/alumni/MyDonateViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/alumni/DonateViewController.h"
#include "app/alumni/MyDonateCell.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/api/ReqType.h"
#include "app/base/PullRefreshBands.h"
#include "app/model/MyPayList.h"
#include "app/model/PayOrder.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

constexpr double kTopHeight = 30;
constexpr const char* kAnonymousDonor = "1";

// The zero is static so that a reference to it stays valid after the return; a local string would
// be gone by then.
const std::string& orZero(const std::string& text) {
    static const std::string zero = "0";
    return text.empty() ? zero : text;
}

// Shows the text the answer carries. A null header, an answer without text and an empty text all
// show nothing, so callers need not check first.
void toastData(const std::shared_ptr<NetworkHeader>& header) {
    if (const auto* text = header ? header->dataText() : nullptr; text && !text->empty())
        Dialog::simpleToast(*text);
}

} // namespace

MyDonateViewController::MyDonateViewController() = default;

// Defaulted here and not in the header, because destroying the unique_ptr member needs the
// complete PullRefreshBands type, which the header only declares.
MyDonateViewController::~MyDonateViewController() = default;

void MyDonateViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("我的捐赠");
    const auto bounds = view()->bounds();
    m_topLabel =
        std::make_shared<platform::Label>(platform::Rect{10, 0, bounds.width - 20, kTopHeight});
    m_topLabel->setName("topLabel");
    m_topLabel->setFont(platform::Font::systemFont(14));
    view()->addSubview(m_topLabel);

    // The table starts where the totals label ends and gives up the same height: a view 480 points
    // high leaves 450 for the table, from y 30.
    m_tableView = TableFactory::makeScreenList(
        *view(), platform::Rect{0, kTopHeight, bounds.width, bounds.height - kTopHeight}, this,
        this);
    m_tableView->setAlwaysBounceVertical(true);

    // The bands are made after the table they are attached to. Both actions capture this, so they
    // must not run once the screen is gone.
    m_bands = std::make_unique<PullRefreshBands>(
        m_tableView, PullRefreshBands::Actions{.refresh = [this] { refreshTable(); },
                                               .more = [this] { loadMoreDataToTable(); }});
    // Registered last, because refreshTable uses m_bands and would dereference null if the
    // notification came before the bands were made.
    m_refreshObservation = platform::NotificationCenter::defaultCenter().addObserver(
        DonateViewController::kRefresh, [this](const platform::Notification&) { refreshTable(); });
}

void MyDonateViewController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    // A refresh already running will fill the list, so a second request for page 1 is not sent
    // when the screen appears again.
    if (m_bands->isRefreshing())
        return;
    m_bands->showRefreshing();
    refreshTable();
}

// May be called before viewDidLoad has made the bands; nothing is loading then and the answer is
// false.
bool MyDonateViewController::isLoading() const {
    return m_bands && m_bands->isLoadingMore();
}

std::string MyDonateViewController::userId() {
    const auto user = gSetting().loginUser();
    return user && !user->userId().empty() ? user->userId() : kAnonymousDonor;
}

// Goes back to page 1 without clearing the list, so the old rows stay on screen until showPage
// replaces them.
void MyDonateViewController::refreshTable() {
    m_pageIndex = 1;
    m_bands->markRefreshing();
    requestPage();
}

// Moves the index on before asking, as requestPage sends the current value. networkFailed takes
// the step back if the page does not come.
void MyDonateViewController::loadMoreDataToTable() {
    ++m_pageIndex;
    m_bands->markLoadingMore();
    requestPage();
}

// Sends the request for the page m_pageIndex names, with this object as the receiver of the
// answer. Callers set the index and mark the bands beforehand.
void MyDonateViewController::requestPage() {
    gNetworkManager().myOrderListByUid(userId(), std::to_string(m_pageIndex), kPageSize, this);
    if (waitProgress())
        waitProgress()->showProgress(*this);
}

void MyDonateViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    // A deletion is matched by the identity of its request object, so several can be under way at
    // once. The row left m_tableData when the swipe was committed; here the parked copy is
    // dropped, since it no longer has to be restored.
    if (reqTypeOf(*header) == ReqType::DeleteWait) {
        std::erase_if(m_pendingDeletes,
                      [&](const PendingDelete& pending) { return pending.request == header; });
        Dialog::simpleToast("删除成功！");
        m_tableView->reloadData();
        return;
    }
    if (reqTypeOf(*header) == ReqType::MyOrderList)
        showPage(header);
}

void MyDonateViewController::showPage(const std::shared_ptr<NetworkHeader>& header) {
    if (waitProgress())
        waitProgress()->hideProgress();
    const auto* pages = header->dataList<MyPayList>();
    // No list, an empty list and a null first entry are treated alike: the rows and the totals
    // keep what they showed, and the code below still ends the loading state.
    if (!pages || pages->empty() || !pages->front()) {
        Dialog::simpleToast("暂无新数据");
    } else {
        const MyPayList& page = *pages->front();
        // Page 1 replaces the rows, which is how a refresh drops outdated ones. Later pages go to
        // the end: 15 rows from page 1 and 15 from page 2 make 30.
        if (m_pageIndex == 1)
            m_tableData = page.donates();
        else
            m_tableData.insert(m_tableData.end(), page.donates().begin(), page.donates().end());
        if (page.donates().empty())
            Dialog::simpleToast("暂无新数据");
        const std::string& count = orZero(page.totalCount());
        // With no donations the amount shows as 0 too, whatever total came with the page.
        const std::string& fee = count == "0" ? count : orZero(page.totalFee());
        const bool signedIn = gSetting().loginUser() != nullptr;
        // The donor text is the start of the sentence; it is empty for a signed-in user, so the
        // line then begins with the words before the count.
        showTotals(signedIn ? "" : "匿名用户", count, fee);
    }
    m_bands->finish();
    m_tableView->reloadData();
}

// Builds the sentence in pieces so that the length of each prefix gives the position of the number
// after it. Lengths are UTF-16 units, not the bytes of the string: with an empty donor the first
// prefix is 5 units but 15 bytes. For count 3 and fee 120 the count is at 5 with length 1, and the
// fee at 5 + 1 + 6 = 12 with length 3.
void MyDonateViewController::showTotals(const std::string& donor, const std::string& count,
                                        const std::string& fee) {
    // The count and the amount stand out; positions in characters of the text.
    const std::string beforeCount = donor + "至今已捐出";
    const std::string beforeFee = beforeCount + count + "笔善款，金额";
    const std::string text = beforeFee + fee + "元";
    const std::size_t countAt = PXUtil::utf16Length(beforeCount);
    const std::size_t feeAt = PXUtil::utf16Length(beforeFee);
    const platform::Color accent = platform::Color::fromRGB(32, 148, 174);
    m_topLabel->setAttributedText(text, {{countAt, PXUtil::utf16Length(count), accent},
                                         {feeAt, PXUtil::utf16Length(fee), accent}});
}

void MyDonateViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (waitProgress())
        waitProgress()->hideProgress();
    // A page of the wrong shape is no page, not a message of the service.
    if (header && reqTypeOf(*header) == ReqType::MyOrderList && ReplyParser::isMisshapen(*header))
        Dialog::simpleToast("暂无新数据");
    else
        toastData(header);
    if (!header)
        return;
    // A failed deletion returns before the paging code below, so it neither changes m_pageIndex
    // nor ends a page load that is still running.
    if (reqTypeOf(*header) == ReqType::DeleteWait) {
        // The service kept the donation: it comes back where it was.
        const auto it = std::find_if(m_pendingDeletes.begin(), m_pendingDeletes.end(),
                                     [&](const PendingDelete& p) { return p.request == header; });
        if (it != m_pendingDeletes.end()) {
            // The list may have become shorter since the swipe. A remembered row 5 with 3 records
            // left becomes 3, the end of the list, because inserting beyond the end is undefined
            // behaviour.
            const auto row = std::min(it->row, m_tableData.size());
            m_tableData.insert(m_tableData.begin() + static_cast<std::ptrdiff_t>(row), it->order);
            m_pendingDeletes.erase(it);
            m_tableView->reloadData();
        }
        return;
    }
    // A page that did not come is asked for again by the next load-more.
    if (m_bands->isLoadingMore() && m_pageIndex > 1)
        --m_pageIndex;
    m_bands->finish();
}

int MyDonateViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
MyDonateViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                              platform::IndexPath indexPath) {
    auto cell = reusableCell<MyDonateCell>(tableView);
    if (const auto record = recordAt(m_tableData, indexPath))
        cell->reloadContent(*record);
    return cell;
}

double MyDonateViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return 60;
}

// False for a row without a record too, so callers that passed this check may index m_tableData
// with the row.
bool MyDonateViewController::isUnpaid(platform::IndexPath indexPath) const {
    const auto order = recordAt(m_tableData, indexPath);
    return order && order->tradeStatus() == "1";
}

void MyDonateViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                     platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (!isUnpaid(indexPath))
        return;
    const auto payment = std::make_shared<DonateViewController>();
    payment->payAction(m_tableData[indexPath.row], std::string(DonateViewController::kWaitPay));
}

bool MyDonateViewController::canEditRowAtIndexPath(platform::TableView&,
                                                   platform::IndexPath indexPath) {
    return isUnpaid(indexPath);
}

void MyDonateViewController::commitEditingStyle(platform::TableView& tableView,
                                                platform::TableViewCellEditingStyle editingStyle,
                                                platform::IndexPath indexPath) {
    // The status is checked again here, so a row that may no longer be deleted is left alone even
    // if the table still offered the edit.
    if (editingStyle != platform::TableViewCellEditingStyle::Delete || !isUnpaid(indexPath))
        return;
    const auto row = rowIndex(indexPath);
    // A copy of the shared pointer, not a reference into the vector: it keeps the order alive
    // after the erase below, for putting it back if the deletion fails.
    const auto order = m_tableData[row];
    auto request = gNetworkManager().deleteWait(userId(), order->donorId(), this);
    if (!request)
        return; // the same deletion is on its way
    m_pendingDeletes.push_back({.request = std::move(request), .row = row, .order = order});
    // The record goes before the table is told, so that numberOfRowsInSection already returns the
    // smaller count when the row is animated away.
    m_tableData.erase(m_tableData.begin() + static_cast<std::ptrdiff_t>(row));
    tableView.deleteRowsAtIndexPaths({indexPath}, platform::TableViewRowAnimation::Fade);
}

void MyDonateViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    m_bands->scrollViewDidScroll(scrollView);
}

void MyDonateViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    m_bands->scrollViewDidEndDragging(scrollView);
}
