/*
 * Supplies the campus picker's request, cache key and empty-list handling, while the base receives
 * the tag, the path and the notification names.
 */
#include "Oscava/fees/SchoolTypeView.h"

#include "Oscava/net/CardServer.h"
#include "Oscava/fees/FeeNotifications.h"

namespace oscava {

SchoolTypeView::SchoolTypeView(int tag, std::string path)
    : FeeChoiceView(tag, std::move(path),
                    {.tapped = FeeNotifications::kSchoolTapped,
                     .shown = FeeNotifications::kSchoolListShown}) {}

// The pay type must be set before this runs, because its code selects the campuses returned.
void SchoolTypeView::startDownLoad(int tag) {
    send(tag, path(),
         {platform::FormField::text("paytypecode", paytypecode()), CardServer::tokenField()});
}

std::string SchoolTypeView::cacheKey() const {
    return paytypecode();
}

void SchoolTypeView::emptyList(const nlohmann::json& reply) {
    downLoadFailedButton(reply);
    toastMessage(reply);
}

} // namespace oscava
