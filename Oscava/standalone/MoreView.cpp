/*
 * Shows a settings table of two sections and runs the version check from its update row. A tap on
 * that row locks the table, shows the progress bar and sends the request; the reply or the failure
 * comes back through the delegate methods, and both end in endOfCheck(), which unlocks the screen.
 * The check's result is kept in the preferences under kNewKey, from which the update row draws its
 * badge. The row's text comes from m_mString, so a change to it shows only after the table
 * reloads.
 */
#include "Oscava/standalone/MoreView.h"

#include "Oscava/entry/CellParts.h"
#include <algorithm>

#include "Oscava/entry/Nav.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/standalone/UpdateCell.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/Bundle.h"
#include "platform/Preferences.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace oscava {
namespace {

constexpr const char* kCell = "cell";
constexpr const char* kUpdateCell = "UpdateCell";
constexpr const char* kIdle = "检查更新";
constexpr const char* kChecking = "正在更新...";
constexpr double kTop = 20;

struct Row {
    const char* text;
    const char* image;
};

// The rows before the update row, in table order. The blank fourth entry is reached only while
// kKXXKey is on.
const Row kRows[] = {
    {.text = "关于我们", .image = "setup_about"},
    {.text = "切换账号", .image = "setup_Switch"},
    {.text = "问题反馈", .image = "set_question"},
    {.text = "", .image = ""},
};

// Only the exact text "1" counts as on.
bool isOn(const char* key) {
    return platform::Preferences::standard().stringForKey(key) == "1";
}

void alert(const std::string& title, const std::string& message) {
    std::make_shared<platform::AlertView>(title, message, nullptr, "确 定")->show();
}

} // namespace

void MoreView::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    Nav::background(root)->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    root.addSubview(
        Nav::initWith2("", bounds.width, platform::whileAlive(this, &MoreView::popButtonClicked)));
    auto title = Nav::titleLabel("设置", bounds.width);
    title->setFrame({80, kTop, bounds.width - 160, 44});
    root.addSubview(title);
    // The table takes what is left under the 64-high top area: on a view 568 high it is 504 high.
    m_tableView =
        TableFactory::make({.frame = {0, kTop + 44, bounds.width, bounds.height - 44 - kTop},
                            .style = platform::TableViewStyle::Grouped,
                            .dataSource = this,
                            .delegate = this,
                            .name = "tableView",
                            .parent = &root});
    m_tableView->setAutoresizingMask(platform::FlexibleHeight);
    auto background = std::make_shared<platform::ImageView>(platform::Rect{});
    background->setImage(platform::Image::named("bgrepeat"));
    m_tableView->setBackgroundView(background);
    m_progress = std::make_shared<platform::ProgressView>();
    m_progress->setName("progressView");
    m_progress->setFrame({(bounds.width - 220) / 2, kTop + 450, 220, 20});
    m_progress->setIndeterminate(true);
    m_progress->setAnimationDuration(1.5);
    // Being hidden also means that no check is running: isChecking() reads this flag.
    m_progress->setHidden(true);
    root.addSubview(m_progress);
    m_mString = kIdle;
    m_mIsCellButton = true;
}

// False before viewDidLoad() has made the progress bar.
bool MoreView::isChecking() const {
    return m_progress && !m_progress->isHidden();
}

// The update row is the last of section 0: index 3 after the three named rows, or 4 when the blank
// row is added. Row count, cell choice and tap handling all go through this method, so they stay
// in step.
int MoreView::updateRow() const {
    return isOn(kKXXKey) ? 4 : 3;
}

int MoreView::numberOfSectionsInTableView(platform::TableView&) {
    return 2;
}

int MoreView::numberOfRowsInSection(platform::TableView&, int section) {
    // The index of the last row plus one gives the count: 3 makes four rows, 4 makes five.
    return section == 0 ? updateRow() + 1 : 1;
}

std::shared_ptr<platform::TableViewCell>
MoreView::cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) {
    if (indexPath.section == 0 && indexPath.row == updateRow()) {
        auto cell = reusableCell<UpdateCell>(tableView, kUpdateCell);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->textLabel()->setText(m_mString);
        cell->imageView()->setImage(platform::Image::named("setup_replace"));
        cell->mNewImage()->setHidden(!isOn(kNewKey));
        return cell;
    }
    auto cell = CellParts::plainCell(tableView, kCell);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Plain cells of both sections share the identifier kCell, so each branch sets text,
    // alignment, image and accessory. Leaving one out could let a reused cell show the other
    // section's look.
    if (indexPath.section == 1) {
        cell->textLabel()->setText("退出程序");
        cell->textLabel()->setTextAlignment(platform::TextAlignment::Center);
        cell->imageView()->setImage(platform::Image());
        cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
        return cell;
    }
    // The clamp keeps the index inside the four entries of kRows.
    const auto row = static_cast<std::size_t>(std::clamp(indexPath.row, 0, 3));
    cell->textLabel()->setText(kRows[row].text);
    cell->textLabel()->setTextAlignment(platform::TextAlignment::Left);
    cell->imageView()->setImage(platform::Image::named(kRows[row].image));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void MoreView::didSelectRowAtIndexPath(platform::TableView& tableView,
                                       platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section == 1)
        quit();
    else if (indexPath.row == updateRow())
        checkVersion();
}

// The table stays locked until endOfCheck(), so a second tap cannot start another check meanwhile.
// The new text is set before the reload that displays it.
void MoreView::checkVersion() {
    m_progress->setHidden(false);
    m_tableView->setUserInteractionEnabled(false);
    m_mString = kChecking;
    m_tableView->reloadData();
    startDownLoad();
}

void MoreView::startDownLoad() {
    // The client is created at the first check and kept for later ones.
    if (!m_hd) {
        m_hd = std::make_unique<HttpDownLoadData>();
        m_hd->setDelegate(this);
    }
    m_hd->downLoadDataWithUrl(CardServer::url("/Api/System/GetLatestUpgrade"),
                              {platform::FormField::text("type", "IOS")}, kVersionTag);
}

void MoreView::downLoadComplete(HttpDownLoadData& client) {
    const auto reply = CardJson::parse(client.mData());
    const auto& latest = CardJson::member(reply, "obj");
    // Without an object under "obj" there is no alert and the stored badge flag stays as it was;
    // the screen is still unlocked below.
    if (latest.is_object()) {
        const auto& version = CardJson::member(latest, "Vesion");
        const auto text = version.is_null() ? std::string() : CardJson::text(version);
        // An absent version counts as up to date. Otherwise the texts must be equal, with no
        // numeric comparison: against an installed "1.2", "1.2" is current and "1.2.0" is not.
        const bool upToDate = text.empty() || text == "(null)" ||
                              text == platform::Bundle::mainBundle().shortVersion();
        if (upToDate) {
            alert("提示", "现在已是最新版本");
        } else {
            const auto& remark = CardJson::member(latest, "Remark");
            std::make_shared<platform::AlertView>(
                "有最新版本", remark.is_null() ? std::string() : CardJson::text(remark), nullptr,
                "立即更新", std::vector<std::string>{"稍后更新"})
                ->show();
        }
        auto& preferences = platform::Preferences::standard();
        preferences.removeObjectForKey(kNewKey);
        // Stored before endOfCheck(), because the reload there reads this flag to show or hide the
        // badge.
        preferences.setObject(kNewKey, upToDate ? "0" : "1");
        preferences.synchronize();
    }
    endOfCheck();
}

// A failed request leaves the badge flag from the last answered check untouched.
void MoreView::downLoadFaild(HttpDownLoadData&) {
    alert("提示", "网络错误,连接失败");
    endOfCheck();
}

// Undoes what checkVersion() set up. Each outcome of a request has to come through here, or the
// table would stay locked and the progress bar visible.
void MoreView::endOfCheck() {
    m_progress->setHidden(true);
    m_tableView->setUserInteractionEnabled(true);
    m_mString = kIdle;
    m_tableView->reloadData();
}

void MoreView::quit() {
    auto confirm = std::make_shared<platform::AlertView>("提示", "确定退出程序?", nullptr, "立即",
                                                         std::vector<std::string>{"稍后"});
    confirm->setTag(kQuitAlertTag);
    // Only button index 0 goes on to close the module; any other index leaves the screen as it is.
    confirm->setClickHandler(platform::whileAlive(this, [](MoreView& screen, int index) {
        if (index != 0)
            return;
        // The module closes; the app goes on.
        if (auto* navigation = screen.navigationController())
            navigation->dismissViewController(true);
    }));
    confirm->show();
}

// Goes back one screen, whereas quit() dismisses the whole navigation controller.
void MoreView::popButtonClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace oscava
