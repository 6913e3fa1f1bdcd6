/*
 * Takes a picker's rows from a cache or from the server, announces them and reports the tapped
 * row. The picker only reads the cache; the form fills it when it hears the announcement. Ticks
 * compare values, not row numbers, so they stay right when a list's order changes.
 */
#include "Oscava/fees/FeeChoiceView.h"

#include "PXLibrary/TableRows.h"
#include "platform/NotificationCenter.h"

namespace oscava {

FeeChoiceView::FeeChoiceView(int tag, std::string path, Names names)
    : m_tag(tag), m_path(std::move(path)), m_names(names) {}

void FeeChoiceView::downLoad() {
    if (m_cache) {
        const auto found = m_cache->find(cacheKey());
        // An empty cached list counts as none, and the request is sent.
        if (found != m_cache->end() && !found->second.empty()) {
            appendRows(found->second);
            tableView()->reloadData();
            showList();
            postNotificationToNOOne(m_dataArray);
            return;
        }
    }
    startDownLoad(m_tag);
}

void FeeChoiceView::listArrived(const nlohmann::json& reply) {
    if (!m_dataArray.empty()) {
        showList();
        postNotificationToNOOne(m_dataArray);
    } else {
        emptyList(reply);
    }
    aiv()->stopAnimating();
    tableView()->reloadData();
}

void FeeChoiceView::postNotification(const HttpDataItem& item) {
    platform::NotificationCenter::defaultCenter().post(m_names.tapped, item);
}

void FeeChoiceView::postNotificationToNOOne(const FeeRows& rows) {
    platform::NotificationCenter::defaultCenter().post(m_names.shown, rows);
}

bool FeeChoiceView::isTicked(std::size_t row) const {
    // The bound comes first, so a row past the end is unticked instead of being read.
    return row < m_dataArray.size() && FeeRow::text(m_dataArray[row], "Value") == m_checkmark;
}

void FeeChoiceView::didSelectRowAtIndexPath(platform::TableView& tableView,
                                            platform::IndexPath indexPath) {
    const auto index = indexIn(m_dataArray, indexPath.row);
    if (!index)
        return;
    tableView.deselectRowAtIndexPath(indexPath, false);
    const auto item = FeeRow::item(m_dataArray[*index], "Value");
    m_checkmark = FeeRow::text(item.obj());
    tableView.reloadData();
    // Comes last, with the tick already updated, because the form answers by hiding this picker's
    // panel.
    postNotification(item);
}

} // namespace oscava
