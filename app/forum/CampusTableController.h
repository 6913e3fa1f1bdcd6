#pragma once

#include "app/base/CVBaseTableController.h"

// The club directory's list: every club of the main service, 999 a page.
class CampusTableController final : public CVBaseTableController {
public:
    static constexpr std::uint32_t kPageMax = 999;

    bool refreshAction() override;
    bool moreAction() override;

protected:
    void viewDidLoad() override;

private:
    bool send();
};
