/*
 * Loads the found-card records page by page and appends them to m_dataArray. viewDidLoad resets
 * the list and the counter and sends the first request; after that dataIsLoaded raises m_page and
 * sends the next. The outcome comes back through downLoadComplete or downLoadFaild, which set the
 * footer text and mark the request as finished. m_mIsEglst records that the end was reached, and
 * m_mIsEglstDownLoad is false while a page requested by dataIsLoaded is outstanding.
 */
#include "Oscava/NfixCard_ContentViewController.h"

#include <algorithm>

#include "Oscava/CardServer.h"
#include "Oscava/GetsJSONValues.h"
#include "Oscava/Nav.h"
#include "Oscava/NoticeLabel.h"
#include "Oscava/Types.h"
#include "Oscava/WeakAction.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace oscava {
namespace {

constexpr int kFoundCardsTag = 11;
constexpr const char* kLoadMore = "加载更多";
constexpr const char* kLoading = "加载中...";
constexpr const char* kNoMore = "没有更多数据";

platform::FormField field(const std::string& name, const std::string& value) {
    platform::FormField f;
    f.name = name;
    f.value = value;
    return f;
}

} // namespace

void NfixCard_ContentViewController::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    auto background = std::make_shared<platform::ImageView>(bounds);
    background->setImage(platform::Image::named("bgrepeat"));
    background->setUserInteractionEnabled(true);
    background->setAutoresizingMask(platform::FlexibleHeight);
    root.addSubview(background);
    root.addSubview(Nav::initWith2(
        "", bounds.width,
        weakAction(this, &NfixCard_ContentViewController::leftBarButtonItemClicked)));
    root.addSubview(Nav::titleLabel("拾卡信息", bounds.width));
    m_dataArray.clear();
    m_mString = kLoadMore;
    // Set before startDownLoad, which writes the counter into the request as pageIndex.
    m_page = 1;
    startDownLoad();
}

void NfixCard_ContentViewController::startDownLoad() {
    m_faildImage.hide();
    if (!m_hd)
        m_hd = std::make_unique<HttpDownLoadData>();
    m_hd->setDelegate(this);
    m_hd->downLoadDataWithUrl(CardServer::url("/Api/OscNotice/GetNFixCardList"),
                              {field("pageIndex", std::to_string(m_page)), field("pageSize", "10")},
                              kFoundCardsTag);
}

void NfixCard_ContentViewController::downLoadComplete(HttpDownLoadData& client) {
    if (client.mData().empty() || client.mNumber() != kFoundCardsTag)
        return;
    m_mIsEglstDownLoad = true;
    auto page = GetsJSONValues::tranHttpDataToModel<NFixCardModel>(client.mData());
    // The count of this page, not of the whole list, tells whether the end is reached.
    const std::size_t pageRecords = page.size();
    m_dataArray.insert(m_dataArray.end(), std::make_move_iterator(page.begin()),
                       std::make_move_iterator(page.end()));
    // Comes before the end check, which may replace this text with kNoMore.
    m_mString = kLoadMore;
    WhenTheDownloadDataIsEmpty();
    toDeterminewhetherTheAcquisitionCompleted(pageRecords);
}

void NfixCard_ContentViewController::WhenTheDownloadDataIsEmpty() {
    // One label at most: a later empty page finds m_emptyLabel set and adds no second one.
    if (!m_dataArray.empty() || m_emptyLabel)
        return;
    const auto bounds = view()->bounds();
    m_emptyLabel =
        NoticeLabel::make({0, 44, bounds.width, bounds.height - 44}, "没有您要查询的记录");
    view()->addSubview(m_emptyLabel);
}

void NfixCard_ContentViewController::toDeterminewhetherTheAcquisitionCompleted(
    std::size_t pageRecords) {
    // A short page doesn't count as the end, only an empty one does. With 23 records the pages
    // bring 10, 10 and 3; page 4 brings none, so the end is marked and the counter goes back to 3.
    if (pageRecords > 0) {
        m_mIsEglst = false;
        return;
    }
    m_mIsEglst = true;
    stepPageBack();
    dataLoadingCompleteAnimation();
}

void NfixCard_ContentViewController::dataLoadingCompleteAnimation() {
    banner(kNoMore);
    m_mString = kNoMore;
}

void NfixCard_ContentViewController::downLoadFaild(HttpDownLoadData&) {
    auto& root = *view();
    const auto bounds = root.bounds();
    m_faildImage.place(root, bounds.width, bounds.height - 50,
                       weakAction(this, &NfixCard_ContentViewController::tapPress),
                       m_dataArray.empty());
    stepPageBack();
    // The failed request is no longer outstanding; without this, dataIsLoaded would refuse to ask
    // again.
    m_mIsEglstDownLoad = true;
    m_mString = kLoadMore;
    banner("数据加载失败");
}

void NfixCard_ContentViewController::tapPress() {
    m_faildImage.hide();
    startDownLoad();
}

void NfixCard_ContentViewController::dataIsLoaded() {
    if (m_dataArray.empty())
        return;
    if (m_mIsEglst) {
        dataLoadingCompleteAnimation();
        return;
    }
    if (!m_mIsEglstDownLoad)
        return;
    // If page 3 fails after this step, downLoadFaild returns the counter to 2, and the next call
    // asks for 3 again.
    ++m_page;
    startDownLoad();
    m_mString = kLoading;
    m_mIsEglstDownLoad = false;
}

void NfixCard_ContentViewController::leftBarButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void NfixCard_ContentViewController::stepPageBack() {
    // Page 1 is requested without a step up, so the floor keeps the counter from falling to 0 when
    // that page is empty or fails.
    m_page = std::max(1, m_page - 1);
}

void NfixCard_ContentViewController::banner(const std::string& text) {
    auto& root = *view();
    const auto bounds = root.bounds();
    Types::showFading(root, text, bounds.width, bounds.height - 50);
}

} // namespace oscava
