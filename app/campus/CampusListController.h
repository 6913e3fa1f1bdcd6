#pragma once

#include "app/base/CVBaseTableController.h"

// A bean-driven list of the campus screens. A list hook that sends nothing ends its refresh or
// load-more on the next turn of the run loop, so its band closes and the list can load again.
class CampusListController : public CVBaseTableController {
protected:
    // For a hook that sends no request; answers true, as a hook that started.
    bool endWithoutRequest();
};
