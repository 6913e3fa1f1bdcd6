#include "Oscava/entry/OscMainViewController.h"

#include <array>
#include <string>

#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/entry/Nav.h"
#include "Oscava/entry/OscButton.h"
#include "Oscava/entry/Spinner.h"
#include "platform/Preferences.h"
#include "platform/WhileAlive.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/ScrollView.h"

namespace oscava {
namespace {

constexpr int kFirstTag = 1001;
constexpr int kCardInfoTag = 1;

struct Tile {
    const char* title;
    const char* icon;
    const char* screen;
};

const std::array<Tile, 11> kTiles{{
    {"基本信息", "ico_1.png", "BasicInfo"},
    {"转账充值", "ico_2.png", "TransferRecharge"},
    {"电子账户", "ico_3.png", "EaccInfo"},
    {"校园卡挂失", "ico_4.png", "SetCardLost"},
    {"校园卡解挂", "ico_5.png", "SetCardUnLost"},
    {"修改查询密码", "ico_6.png", "ModifyPwd"},
    {"拾卡信息", "ico_8.png", "NfixCard_Content"},
    {"补助流水", "ico_9.png", "TrjnQuery"},
    {"交水费", "ico_water.png", "Water"},
    {"交电费", "ico_7.png", "PowerFare"},
    {"交网费", "ico_net2.png", "NetFare"},
}};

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

    auto scroll = std::make_shared<platform::ScrollView>(
        platform::Rect{0, 70, bounds.width, bounds.height + 200});
    scroll->setName("scrollView");
    scroll->setPagingEnabled(true);
    scroll->setContentSize({320, 900});
    addTiles(*scroll);
    root.addSubview(scroll);
}

void OscMainViewController::addTiles(platform::View& scrollView) {
    const double width = scrollView.frame().width;
    const double w = (width - 60) / 2;
    const double h = 80;
    for (std::size_t i = 0; i < kTiles.size(); ++i) {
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
        tile->addAction(platform::ControlEvent::TouchUpInside, [click, tag] { click(tag); });
        scrollView.addSubview(tile);
    }
}

void OscMainViewController::btnClick(int tag) {
    const int index = tag - kFirstTag;
    if (index < 0 || index >= static_cast<int>(kTiles.size()))
        return;
    auto screen = platform::ScreenFactory::make(
        std::string(kTiles[static_cast<std::size_t>(index)].screen) + "ViewController");
    auto* navigation = navigationController();
    if (!screen || !navigation)
        return;
    navigation->pushViewController(std::move(screen), true);
    navigation->setNavigationBarHidden(true, false);
}

void OscMainViewController::backAction() {
    if (auto* navigation = navigationController())
        navigation->dismissViewController(true);
}

void OscMainViewController::startDownLoad() {
    if (!m_hd)
        m_hd = std::make_unique<HttpDownLoadData>();
    m_hd->setDelegate(this);
    m_hd->downLoadDataWithUrl(CardServer::url("/Api/Card/GetCardInfo"), {CardServer::tokenField()},
                              kCardInfoTag);
}

void OscMainViewController::downLoadComplete(HttpDownLoadData& client) {
    if (m_aiv)
        m_aiv->stopAnimating();
    const auto reply = CardJson::parse(client.mData());
    const auto& owner = CardJson::member(reply, "msg");
    if (!CardJson::isSuccess(reply) || !owner.is_object())
        return;
    storeOrRemove(CardServer::kSnoKey, CardJson::member(owner, "sno"));
    storeOrRemove(CardServer::kAccountKey, CardJson::member(owner, "cardno"));
}

// The spinner keeps turning; the tiles work with the numbers stored before, if any.
void OscMainViewController::downLoadFaild(HttpDownLoadData&) {}

} // namespace oscava
