/*
 * Fills the screen with a child table of clubs and acts as its delegate. The table does the
 * loading; a tapped row comes back through DidSelectItem, which hands the club to a detail screen
 * and pushes it.
 */
#include "app/forum/CampusViewController.h"

#include "app/ui/CVUICreator.h"
#include "app/forum/CampusDetailViewController.h"
#include "app/forum/CampusTableController.h"
#include "app/model/Campus.h"
#include "platform/ui/NavigationController.h"

void CampusViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    setTitle("社团详情");
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    m_table = std::make_shared<CampusTableController>();
    m_table->setDelg(this);
    addChildViewController(m_table);
    const auto& list = m_table->view();
    list->setFrame(view()->bounds());
    list->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    view()->addSubview(list);
    // Comes last, so that the delegate is set and the list is in place before rows can arrive.
    m_table->refreshManually();
}

void CampusViewController::backAction() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void CampusViewController::DidSelectItem(PXTableController&,
                                         const std::shared_ptr<PXTableBean>& item,
                                         platform::IndexPath) {
    // The table passes its rows as plain beans; one that is not a club, or a null one, is ignored.
    const auto campus = std::dynamic_pointer_cast<Campus>(item);
    if (!campus)
        return;
    auto detail = std::make_shared<CampusDetailViewController>();
    // The club must be set before the push, because the detail screen reads it when its view
    // loads.
    detail->setCampus(campus);
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::move(detail), true);
}
