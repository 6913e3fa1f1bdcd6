/*
 * Lays out a name label above a read-only text view and fills both once, when the view loads, from
 * the club set beforehand.
 */
#include "app/forum/CampusDetailViewController.h"

#include "app/model/Campus.h"
#include "app/ui/CVUICreator.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

void CampusDetailViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    setTitle("社团简要介绍");
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    const double width = view()->bounds().width;
    m_name = std::make_shared<platform::Label>(platform::Rect{15, 15, width - 30, 24});
    m_name->setName("name");
    m_name->setFont(platform::Font::boldSystemFont(17));
    view()->addSubview(m_name);
    // The label ends at 15 + 24 = 39, so 48 leaves a gap of 9 points; taking 58 off the height
    // leaves 10 below the text.
    m_desc = std::make_shared<platform::TextView>(
        platform::Rect{10, 48, width - 20, view()->bounds().height - 58});
    m_desc->setName("desc");
    m_desc->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    m_desc->setEditable(false);
    m_desc->setFont(platform::Font::systemFont(15));
    view()->addSubview(m_desc);
    // The views are built before this test, so without a club the screen still opens, with both
    // texts left unset.
    if (!m_campus)
        return;
    m_name->setText(m_campus->groupName());
    m_desc->setText(m_campus->groupDesc());
}

void CampusDetailViewController::backAction() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
