/*
 * Shows a two-column menu of tiles and pushes the screen of the tile that is touched. Loading the
 * view also sends the card data request, whose reply stores the owner's numbers in the preferences
 * and settles m_owner. btnClick opens a tile at once or leaves its tag in m_waitingTag, and
 * ownerAnswered later opens that tile or shows a message. One tile waits at a time; leaving the
 * screen ends the wait but not the request.
 */
#include "Oscava/entry/OscMainViewController.h"

#include <array>
#include <string>

#include "Oscava/entry/Nav.h"
#include "Oscava/entry/OscButton.h"
#include "Oscava/entry/Spinner.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "platform/Preferences.h"
#include "platform/WhileAlive.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ToastOverlay.h"

namespace oscava {
namespace {

constexpr int kFirstTag = 1001;
constexpr int kCardInfoTag = 1;
constexpr double kToastSeconds = 2;

struct Tile {
    const char* title;
    const char* icon;
    // The stem of the screen's name: open() adds "ViewController", so "Water" becomes
    // "WaterViewController".
    const char* screen;
    // Its screen sends or shows the card owner's numbers (CardServer::kAccountKey, kSnoKey).
    bool needsOwner;
};

// The order here sets both the place on the menu and the tag: the entry at index i has tag 1001 +
// i. The array length has to change with the list, since missing entries would be filled with null
// texts.
const std::array<Tile, 11> kTiles{{
    {.title = "基本信息", .icon = "ico_1.png", .screen = "BasicInfo", .needsOwner = false},
    {.title = "转账充值", .icon = "ico_2.png", .screen = "TransferRecharge", .needsOwner = true},
    {.title = "电子账户", .icon = "ico_3.png", .screen = "EaccInfo", .needsOwner = true},
    {.title = "校园卡挂失", .icon = "ico_4.png", .screen = "SetCardLost", .needsOwner = true},
    {.title = "校园卡解挂", .icon = "ico_5.png", .screen = "SetCardUnLost", .needsOwner = true},
    {.title = "修改查询密码", .icon = "ico_6.png", .screen = "ModifyPwd", .needsOwner = true},
    {.title = "拾卡信息", .icon = "ico_8.png", .screen = "NfixCard_Content", .needsOwner = false},
    {.title = "补助流水", .icon = "ico_9.png", .screen = "TrjnQuery", .needsOwner = true},
    {.title = "交水费", .icon = "ico_water.png", .screen = "Water", .needsOwner = false},
    {.title = "交电费", .icon = "ico_7.png", .screen = "PowerFare", .needsOwner = false},
    {.title = "交网费", .icon = "ico_net2.png", .screen = "NetFare", .needsOwner = true},
}};

// Tag 1001 gives index 0 and 1011 gives index 10; 1000 or 1012 falls outside the table and gives
// null.
const Tile* tileTagged(int tag) {
    const int index = tag - kFirstTag;
    if (index < 0 || index >= static_cast<int>(kTiles.size()))
        return nullptr;
    return &kTiles[static_cast<std::size_t>(index)];
}

// Stores value under key; a missing value or JSON null removes the key.
void storeOrRemove(const std::string& key, const nlohmann::json& value) {
    auto& preferences = platform::Preferences::standard();
    if (value.is_null())
        preferences.removeObjectForKey(key);
    else
        preferences.setObject(key, value);
}

} // namespace

void OscMainViewController::viewDidLoad() {
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    auto& root = *view();
    const auto bounds = root.bounds();
    root.setBackgroundColor(platform::Color::whiteColor());
    root.addSubview(Nav::initWith2("", bounds.width,
                                   platform::whileAlive(this, &OscMainViewController::backAction)));

    root.addSubview(Nav::titleLabel("校园一卡通", bounds.width));

    startDownLoad();
    m_aiv = Spinner::addBlack(root);

    // Starts 4 below the bar, which ends at 66. The sixth and last row of tiles ends at 10 + 500 +
    // 80 = 590, well within the content height of 900.
    auto scroll = std::make_shared<platform::ScrollView>(
        platform::Rect{0, 70, bounds.width, bounds.height + 200});
    scroll->setName("scrollView");
    scroll->setPagingEnabled(true);
    scroll->setContentSize({320, 900});
    addTiles(*scroll);
    root.addSubview(scroll);
    // Kept so that waitOnTile can find a tile by its tag.
    m_scroll = scroll;
}

void OscMainViewController::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    // A tile waiting for the owner's numbers does not open over what the user went to.
    stopTileWait();
}

void OscMainViewController::addTiles(platform::View& scrollView) {
    const double width = scrollView.frame().width;
    // The 60 taken off covers the left margin of 20, the gap of 15 and 25 on the right. A width of
    // 320 gives tiles 130 wide, at x 20 and 165.
    const double w = (width - 60) / 2;
    const double h = 80;
    for (std::size_t i = 0; i < kTiles.size(); ++i) {
        // Index 7 is row 3, column 1, so its tile sits at y 310 and has tag 1001 + 6 + 1 = 1008.
        const int row = static_cast<int>(i) / 2;
        const int column = static_cast<int>(i) % 2;
        auto tile = std::make_shared<OscButton>(
            platform::Rect{20 + column * (w + 15), 10.0 + 100 * row, w, h});
        tile->setBackgroundColor(platform::Color(0.6, 0.79, 0.99, 1));
        const int tag = kFirstTag + 2 * row + column;
        tile->setTag(tag);

        auto icon =
            std::make_shared<platform::ImageView>(platform::Rect{w / 3, h / 5, w / 3, h / 2});
        icon->setImage(platform::Image::named(kTiles[i].icon));
        tile->addSubview(icon);

        auto label = std::make_shared<platform::Label>(
            platform::Rect{1.5 * w / 7, 4 * h / 5, 4 * w / 7, h / 5});
        label->setText(kTiles[i].title);
        label->setFont(platform::Font::systemFont(12));
        label->setTextColor(platform::Color::whiteColor());
        tile->addSubview(label);

        auto click = platform::whileAlive(this, &OscMainViewController::btnClick);
        // The tag is captured by value because it ends with this pass of the loop, while the
        // action runs later.
        tile->addAction(platform::ControlEvent::TouchUpInside, [click, tag] { click(tag); });
        scrollView.addSubview(tile);
    }
}

void OscMainViewController::btnClick(int tag) {
    const Tile* tile = tileTagged(tag);
    if (!tile)
        return;
    if (!tile->needsOwner || m_owner == Owner::Known) {
        // Opening a tile also drops the wait on another one, so a late answer does not push a
        // second screen.
        stopTileWait();
        open(tag);
        return;
    }
    // The wait is set up before the request is sent, so that the answer finds the tag. While a
    // request is already out, its answer serves this touch too and no second one is sent.
    waitOnTile(tag);
    if (m_owner == Owner::Unknown)
        startDownLoad();
}

void OscMainViewController::open(int tag) {
    const Tile* tile = tileTagged(tag);
    auto* navigation = navigationController();
    if (!tile || !navigation)
        return;
    auto screen = platform::ScreenFactory::make(std::string(tile->screen) + "ViewController");
    // A name that yields no screen leaves the menu as it is.
    if (!screen)
        return;
    navigation->pushViewController(std::move(screen), true);
    navigation->setNavigationBarHidden(true, false);
}

// Moves the wait to this tile, ending an earlier one first. If the tile is not found, no tag is
// left waiting and the answer opens nothing.
void OscMainViewController::waitOnTile(int tag) {
    stopTileWait();
    auto* tile = m_scroll ? m_scroll->viewWithTag(tag) : nullptr;
    if (!tile)
        return;
    m_waitingTag = tag;
    m_tileWait = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::WhiteLarge);
    m_tileWait->setColor(platform::Color::darkGrayColor());
    m_tileWait->setName("tileWait");
    // The spinner is a subview of the tile, so its centre is given in the tile's own coordinates:
    // (65, 40) for a tile of 130 x 80.
    m_tileWait->setCenter(tile->bounds().center());
    tile->addSubview(m_tileWait);
    m_tileWait->startAnimating();
}

void OscMainViewController::stopTileWait() {
    m_waitingTag.reset();
    if (m_tileWait)
        m_tileWait->removeFromSuperview();
    m_tileWait.reset();
}

void OscMainViewController::ownerAnswered(Owner owner) {
    m_owner = owner;
    // Copied first, because stopTileWait clears the tag. With no tile waiting, the result is only
    // recorded, so a failed look-up stays silent until a tile needs it.
    const auto waiting = m_waitingTag;
    stopTileWait();
    if (!waiting)
        return;
    if (owner == Owner::Known)
        open(*waiting);
    else
        platform::ToastOverlay::showStatus(kOwnerUnknown, kToastSeconds);
}

void OscMainViewController::backAction() {
    if (auto* navigation = navigationController())
        navigation->dismissViewController(true);
}

void OscMainViewController::startDownLoad() {
    // Set before sending, so that touches made meanwhile wait for this answer instead of asking
    // again. The client is created once and reused for later requests.
    m_owner = Owner::Asking;
    if (!m_hd)
        m_hd = std::make_unique<HttpDownLoadData>();
    m_hd->setDelegate(this);
    m_hd->downLoadDataWithUrl(CardServer::url("/Api/Card/GetCardInfo"), {CardServer::tokenField()},
                              kCardInfoTag);
}

void OscMainViewController::downLoadComplete(HttpDownLoadData& client) {
    // Stops for an unsuccessful reply as well, since the request itself has ended.
    if (m_aiv)
        m_aiv->stopAnimating();
    const auto reply = CardJson::parse(client.mData());
    const auto& owner = CardJson::member(reply, "msg");
    // A successful reply counts only if "msg" is an object, because the numbers are read from its
    // members.
    if (!CardJson::isSuccess(reply) || !owner.is_object()) {
        ownerAnswered(Owner::Unknown);
        return;
    }
    // A number that this reply lacks is removed, so one from an earlier reply does not stay next
    // to the new data.
    storeOrRemove(CardServer::kSnoKey, CardJson::member(owner, "sno"));
    storeOrRemove(CardServer::kAccountKey, CardJson::member(owner, "cardno"));
    // The account number is read back from the store, so a missing, null or empty "cardno" counts
    // as Unknown and the next touch asks again. A missing "sno" does not affect the result.
    ownerAnswered(CardServer::stored(CardServer::kAccountKey).empty() ? Owner::Unknown
                                                                      : Owner::Known);
}

// The spinner keeps turning; the tiles that need the owner's numbers ask again when touched.
void OscMainViewController::downLoadFaild(HttpDownLoadData&) {
    ownerAnswered(Owner::Unknown);
}

} // namespace oscava
