#pragma once

#include "PXLibrary/PXTableDelegate.h"
#include "app/base/CVBaseViewController.h"

#include <memory>

class CampusTableController;

// "社团详情": the club directory of the main service; a club opens its introduction.
class CampusViewController final : public CVBaseViewController, public PXTableDelegate {
public:
    const std::shared_ptr<CampusTableController>& table() const { return m_table; }

    void DidSelectItem(PXTableController& table, const std::shared_ptr<PXTableBean>& item,
                       platform::IndexPath indexPath) override;
    void backAction();

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<CampusTableController> m_table;
};
