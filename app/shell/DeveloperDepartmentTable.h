#pragma once

#include "app/base/CVBaseTableController.h"

// The yellow book's departments as a paged list, for the developer's entry.
class DeveloperDepartmentTable final : public CVBaseTableController {
public:
    bool refreshAction() override;
    bool moreAction() override;

protected:
    void viewDidLoad() override;

private:
    bool send();
};
