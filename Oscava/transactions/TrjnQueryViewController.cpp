/*
 * Shows a menu of three transaction queries in a grouped table, one section with a single row per
 * entry. viewDidLoad builds the background, top bar and table, with this object as both data
 * source and delegate, and fills m_dataArray. The size of m_dataArray gives the section count, and
 * its order ties each title to an icon and to the screen that a tap pushes.
 */
#include "Oscava/transactions/TrjnQueryViewController.h"

#include "Oscava/entry/Nav.h"
#include "Oscava/transactions/Aweek.h"
#include "Oscava/transactions/History.h"
#include "Oscava/transactions/ToDay.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace oscava {
namespace {
constexpr const char* kCell = "cell";
} // namespace

void TrjnQueryViewController::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    auto background = Nav::background(root);
    root.addSubview(
        Nav::initWith2("topbartext_lscx", bounds.width,
                       platform::whileAlive(this, &TrjnQueryViewController::barButtonItemClicked)));
    // The table starts at y 64 and loses the same 64 points of height, so a view 568 high gets a
    // table 504 high.
    m_tableView =
        TableFactory::make({.frame = platform::Rect{0, 64, bounds.width, bounds.height - 64},
                            .style = platform::TableViewStyle::Grouped,
                            .dataSource = this,
                            .delegate = this,
                            .name = "tableView"});
    auto footer = std::make_shared<platform::View>(platform::Rect{});
    footer->setBackgroundColor(platform::Color::blackColor());
    m_tableView->setTableFooterView(footer);
    background->addSubview(m_tableView);
    // The position in this list is the section number. cellForRowAtIndexPath uses it for the title
    // and icon, and didSelectRowAtIndexPath compares it with fixed numbers, so reordering or
    // adding titles means changing both the icons and the branches there.
    m_dataArray = {"当日流水查询", "近一周流水", "历史流水查询"};
}

int TrjnQueryViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(m_dataArray.size());
}

int TrjnQueryViewController::numberOfRowsInSection(platform::TableView&, int) {
    return 1;
}

// The first section stands 20 off the top; the later ones get a narrow gap of 2.
double TrjnQueryViewController::heightForHeaderInSection(platform::TableView&, int section) {
    return section == 0 ? 20 : 2;
}

std::shared_ptr<platform::TableViewCell>
TrjnQueryViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                               platform::IndexPath indexPath) {
    // A section outside m_dataArray yields no index and so no cell, which keeps the lookups below
    // in range.
    const auto section = indexIn(m_dataArray, indexPath.section);
    if (!section)
        return nullptr;
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Subtitle,
                                                         kCell);
        // These settings are the same for all rows, so they are made once per cell; the icon and
        // title differ by section and are set again below on a reused cell too.
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    // Section 0 takes the image "time_0", section 2 takes "time_2".
    cell->imageView()->setImage(platform::Image::named("time_" + std::to_string(*section)));
    cell->textLabel()->setText(m_dataArray[*section]);
    return cell;
}

void TrjnQueryViewController::didSelectRowAtIndexPath(platform::TableView&,
                                                      platform::IndexPath indexPath) {
    auto* navigation = navigationController();
    if (!navigation)
        return;
    std::shared_ptr<platform::ViewController> screen;
    // Any section other than 0 and 1 opens History, so a fourth title would land there as well.
    if (indexPath.section == 0)
        screen = std::make_shared<ToDay>();
    else if (indexPath.section == 1)
        screen = std::make_shared<Aweek>();
    else
        screen = std::make_shared<History>();
    navigation->pushViewController(std::move(screen), true);
}

void TrjnQueryViewController::barButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace oscava
