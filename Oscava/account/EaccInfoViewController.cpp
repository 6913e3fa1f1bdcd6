/*
 * Loads the accounts with one tagged request and shows them as table sections, with a fixed set of
 * captions as the rows. Loading the view builds the screen and sends the request; the reply fills
 * m_dataArray and reloads the table, which then takes its counts and cells from that array and
 * m_nameArray. A failure puts up an image whose tap sends the request again. The captions and the
 * cases of rowValue must stay in step, since the same row number addresses both.
 */
#include "Oscava/account/EaccInfoViewController.h"

#include "Oscava/account/InfoCell.h"
#include "Oscava/entry/InfoTable.h"
#include "Oscava/entry/Nav.h"
#include "Oscava/entry/NoticeLabel.h"
#include "Oscava/entry/Tool.h"
#include "Oscava/entry/Types.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/records/GetsJSONValues.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace oscava {
namespace {
constexpr int kAccountsTag = 4;
constexpr double kTitleY = 20;
} // namespace

void EaccInfoViewController::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    auto background = std::make_shared<platform::ImageView>(bounds);
    background->setImage(platform::Image::named("bgrepeat"));
    background->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    root.addSubview(background);
    root.addSubview(
        Nav::initWith2("", bounds.width,
                       platform::whileAlive(this, &EaccInfoViewController::barButtonItemClicked)));
    root.addSubview(Nav::titleLabel("电子账户信息", bounds.width));
    // The table starts at 64, which is kTitleY (20) plus 44 for the bar, and takes the rest of the
    // view: a height of 480 leaves 416.
    m_tableView = InfoTable::make(
        platform::Rect{0, kTitleY + 44, bounds.width, bounds.height - 44 - kTitleY}, this, this);
    root.addSubview(m_tableView);
    // A fourth caption here would add a row to each section, and its value would stay empty until
    // rowValue had a case 3.
    m_nameArray = {"账户类型", "账户名称", "账户余额"};
    m_dataArray.clear();
    startDownLoad();
}

void EaccInfoViewController::startDownLoad() {
    m_aiv.start(*view());
    // The client is created for the first request and kept, so a retry uses the same one.
    if (!m_hd)
        m_hd = std::make_unique<HttpDownLoadData>();
    m_hd->setDelegate(this);
    m_hd->downLoadDataWithUrl(
        CardServer::url("/Api/Card/GetEaccInfo"),
        {CardServer::storedField("account", CardServer::kAccountKey), CardServer::tokenField()},
        kAccountsTag);
}

void EaccInfoViewController::downLoadComplete(HttpDownLoadData& client) {
    if (client.mData().empty() || client.mNumber() != kAccountsTag)
        return;
    m_aiv.stop();
    // The new records replace the old ones, so a retry can't list an account twice. The reload has
    // to follow, because the section count comes from this array.
    m_dataArray = GetsJSONValues::tranHttpDataToModel<EaccInfoModel>(client.mData());
    m_tableView->reloadData();
    // The label is created at most once; a later empty reply finds it already in the view.
    if (m_dataArray.empty() && !m_emptyLabel) {
        const auto bounds = view()->bounds();
        m_emptyLabel =
            NoticeLabel::make({0, 93.5, bounds.width, bounds.height - 93.5}, "没有您要查询的记录");
        view()->addSubview(m_emptyLabel);
    }
}

void EaccInfoViewController::downLoadFaild(HttpDownLoadData&) {
    auto& root = *view();
    const auto bounds = root.bounds();
    m_aiv.stop();
    m_faildImage.place(root, bounds.width, bounds.height,
                       platform::whileAlive(this, &EaccInfoViewController::tapPress), true);
    Types::showFading(root, "数据获取失败", bounds.width, bounds.height);
}

void EaccInfoViewController::tapPress() {
    m_faildImage.hide();
    startDownLoad();
}

void EaccInfoViewController::barButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int EaccInfoViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(m_dataArray.size());
}

int EaccInfoViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_nameArray.size());
}

std::shared_ptr<platform::TableViewCell>
EaccInfoViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                              platform::IndexPath indexPath) {
    // Both indexes are checked against their arrays before use: with two accounts, section 2 gives
    // no cell instead of reading past the end.
    const auto section = indexIn(m_dataArray, indexPath.section);
    const auto row = indexIn(m_nameArray, indexPath.row);
    if (!section || !row)
        return nullptr;
    return InfoCell::dequeue(tableView, m_nameArray[*row], rowValue(m_dataArray[*section], *row));
}

// Row 2 is the amount and goes through Tool::amountText, while rows 0 and 1 are shown as plain
// text. Any row past 2 gives an empty string.
std::string EaccInfoViewController::rowValue(const EaccInfoModel& account, std::size_t row) {
    switch (row) {
    case 0:
        return CardJson::text(account.acctype());
    case 1:
        return CardJson::text(account.name());
    case 2:
        return Tool::amountText(account.accamt());
    default:
        return {};
    }
}

} // namespace oscava
