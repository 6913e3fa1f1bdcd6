/*
 * Loads a list of rows from the card server and shows it in a table, with a spinner while waiting
 * and a button for a load that failed. Loading the view builds the table hidden and calls
 * downLoad; a request made through send comes back to downLoadComplete, which collects the rows
 * and hands the whole reply to listArrived. The table stays hidden until showList is called.
 * Replies, appendRows and the table's data source methods all share m_dataArray.
 */
#include "Oscava/fees/ListBoxView.h"

#include "Oscava/entry/CellParts.h"
#include "Oscava/fees/FeeNotifications.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/NotificationCenter.h"
#include "platform/WhileAlive.h"
#include "platform/ui/ToastOverlay.h"

namespace oscava {
namespace {
constexpr const char* kCell = "cell";
constexpr double kToastSeconds = 3;
} // namespace

void ListBoxView::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    root.setBackgroundColor(platform::Color::whiteColor());
    m_dataDict.clear();
    m_dataArray.clear();
    m_tableView =
        TableFactory::make({.frame = platform::Rect{0, 0, bounds.width, bounds.height - 44},
                            .dataSource = this,
                            .delegate = this,
                            .name = "listTableView",
                            .flexible = true,
                            .parent = &root});
    m_tableView->setHidden(true);
    m_aiv = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::WhiteLarge);
    m_aiv->setName("aiv");
    m_aiv->setColor(platform::Color::blueColor());
    m_aiv->setCenter(bounds.center());
    m_aiv->setAutoresizingMask(platform::FlexibleLeftMargin | platform::FlexibleRightMargin |
                               platform::FlexibleTopMargin | platform::FlexibleBottomMargin);
    root.addSubview(m_aiv);
    // Must come last: send starts the spinner, and the failure button copies the table's frame, so
    // both views have to exist before a request begins.
    downLoad();
}

void ListBoxView::startDownLoad(int) {}

// The tag picks the client from m_dataDict and also goes with the request; this object is passed
// in to receive the outcome.
void ListBoxView::send(int tag, const std::string& path, const CardForm& form) {
    if (m_failedButton)
        m_failedButton->setHidden(true);
    m_aiv->startAnimating();
    m_dataDict.forTag(tag, this).downLoadDataWithUrl(CardServer::url(path), form, tag);
}

void ListBoxView::downLoadComplete(HttpDownLoadData& client) {
    const auto reply = CardJson::parse(client.mData());
    const auto& list = CardJson::member(reply, "obj");
    // Entries that are not objects are dropped, so an "obj" of [{...}, 3, {...}] adds two rows.
    // Rows are appended, never replaced.
    if (list.is_array())
        for (const auto& row : list)
            if (row.is_object())
                m_dataArray.push_back(row);
    // Called even when "obj" is absent or not an array, so listArrived has to cope with no new
    // rows.
    listArrived(reply);
}

// Rows must not be m_dataArray itself, since a vector cannot insert its own range.
void ListBoxView::appendRows(const FeeRows& rows) {
    m_dataArray.insert(m_dataArray.end(), rows.begin(), rows.end());
}

void ListBoxView::downLoadFaild(HttpDownLoadData&) {
    downLoadFailedButton();
}

void ListBoxView::postNotification(const HttpDataItem& item) {
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kDepartmentTapped, item);
}

void ListBoxView::downLoadFailedButton() {
    downLoadFailedButton(nullptr);
}

void ListBoxView::downLoadFailedButton(const nlohmann::json& reply) {
    if (!m_failedButton) {
        m_failedButton = std::make_shared<platform::Button>(m_tableView->frame());
        m_failedButton->setName("failedButton");
        // An object means the server answered without usable data; the null passed by the overload
        // without arguments selects the retry text.
        m_failedButton->setTitle(reply.is_object() ? "数据为空" : "加载失败,点击重试");
        m_failedButton->setTitleColor(platform::Color::redColor());
        m_failedButton->addAction(platform::ControlEvent::TouchUpInside,
                                  platform::whileAlive(this, &ListBoxView::downLoadFailedClicked));
        view()->addSubview(m_failedButton);
    }
    m_failedButton->setHidden(false);
    m_aiv->stopAnimating();
}

void ListBoxView::downLoadFailedClicked() {
    // Emptied first because downLoadComplete appends; otherwise rows kept from an earlier reply
    // would appear twice.
    m_dataArray.clear();
    downLoad();
}

void ListBoxView::showList() {
    m_tableView->setHidden(false);
}

void ListBoxView::toastMessage(const nlohmann::json& reply) {
    platform::ToastOverlay::showStatus(CardJson::message(reply, "数据加载失败"), kToastSeconds);
}

int ListBoxView::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_dataArray.size());
}

std::shared_ptr<platform::TableViewCell>
ListBoxView::cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) {
    // A row outside m_dataArray yields no cell instead of an invalid access.
    const auto row = indexIn(m_dataArray, indexPath.row);
    if (!row)
        return nullptr;
    auto cell = CellParts::plainCell(tableView, kCell);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(FeeRow::text(m_dataArray[*row], "Name"));
    // Set in both cases so that a reused cell cannot keep an old tick.
    cell->setAccessoryType(isTicked(*row) ? platform::TableViewCellAccessoryType::Checkmark
                                          : platform::TableViewCellAccessoryType::None);
    return cell;
}

} // namespace oscava
