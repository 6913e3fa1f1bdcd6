/*
 * Fetches the pay types, chooses the first at once and reports choices by notification. The tick
 * follows a row number, which a tap updates before the table is redrawn.
 */
#include "Oscava/fees/FareTypeView.h"

#include "Oscava/fees/FeeNotifications.h"
#include "Oscava/net/CardServer.h"
#include "PXLibrary/TableRows.h"
#include "platform/NotificationCenter.h"

namespace oscava {

FareTypeView::FareTypeView(int tag, std::string path) : m_tag(tag), m_path(std::move(path)) {}

void FareTypeView::downLoad() {
    startDownLoad(m_tag);
}

void FareTypeView::startDownLoad(int tag) {
    send(tag, m_path, {CardServer::tokenField()});
}

void FareTypeView::listArrived(const nlohmann::json& reply) {
    if (!m_dataArray.empty()) {
        // Row 0 is also where m_row starts, so the tick and the posted choice agree on the first
        // arrival.
        postNotification(FeeRow::item(m_dataArray.front(), "Code"));
        showList();
        aiv()->stopAnimating();
    } else {
        downLoadFailedButton(reply);
        toastMessage(reply);
    }
    // Posted after the choice itself, so the form holds a pay type before it collapses that row.
    if (m_dataArray.size() == 1)
        toDetermineWhetherTheDataIsOnly();
    tableView()->reloadData();
}

void FareTypeView::postNotification(const HttpDataItem& item) {
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kTypeTapped, item);
}

void FareTypeView::toDetermineWhetherTheDataIsOnly() {
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kTypeIsOnly);
}

bool FareTypeView::isTicked(std::size_t row) const {
    return static_cast<int>(row) == m_row;
}

void FareTypeView::didSelectRowAtIndexPath(platform::TableView& tableView,
                                           platform::IndexPath indexPath) {
    const auto index = indexIn(m_dataArray, indexPath.row);
    // A tap that matches no entry leaves both tick and choice as they were.
    if (!index)
        return;
    tableView.deselectRowAtIndexPath(indexPath, false);
    m_row = indexPath.row;
    // Redraws the ticks from m_row, which therefore has to be set first.
    tableView.reloadData();
    postNotification(FeeRow::item(m_dataArray[*index], "Code"));
}

} // namespace oscava
