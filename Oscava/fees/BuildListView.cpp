/*
 * Requests buildings by pay type and campus and keys the cached list by the same two values, so
 * changing either leads to another entry. An empty reply becomes a notification to which the form
 * reacts.
 */
#include "Oscava/fees/BuildListView.h"

#include "Oscava/net/CardServer.h"
#include "Oscava/fees/FeeNotifications.h"
#include "platform/NotificationCenter.h"

namespace oscava {

BuildListView::BuildListView(int tag, std::string path)
    : FeeChoiceView(
          tag, std::move(path),
          {.tapped = FeeNotifications::kBuildTapped, .shown = FeeNotifications::kBuildListShown}) {}

std::string BuildListView::key(const std::string& paytypecode, const std::string& xiaoqu) {
    // Code "1" and campus "2" give "1&2". The form stores lists under this same function's result,
    // so lookups find them.
    return paytypecode + "&" + xiaoqu;
}

void BuildListView::startDownLoad(int tag) {
    send(tag, path(),
         {platform::FormField::text("Paytypecode", paytypecode()),
          platform::FormField::text("xiaoqu", m_xiaoqu), CardServer::tokenField()});
}

std::string BuildListView::cacheKey() const {
    return key(paytypecode(), m_xiaoqu);
}

void BuildListView::emptyList(const nlohmann::json&) {
    postNotificationBuldTypeIsNull();
}

void BuildListView::postNotificationBuldTypeIsNull() {
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kBuildIsNull);
}

} // namespace oscava
