#include "app/campus/CampusListController.h"

#include "platform/RunLoop.h"
#include "platform/WhileAlive.h"

bool CampusListController::endWithoutRequest() {
    platform::RunLoop::post(platform::whileAlive(this, [](CampusListController& self) {
        // The band opens after the hook returns; it closes on the next turn.
        self.PullRefreshTableViewController::networkFailed(nullptr);
    }));
    return true;
}
