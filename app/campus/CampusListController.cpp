#include "app/campus/CampusListController.h"

#include "platform/RunLoop.h"

bool CampusListController::endWithoutRequest() {
    platform::RunLoop::post([weak = weak_from_this()] {
        // The band opens after the hook returns; it closes on the next turn.
        if (const auto self = weak.lock())
            static_cast<CampusListController&>(*self)
                .PullRefreshTableViewController::networkFailed(nullptr);
    });
    return true;
}
