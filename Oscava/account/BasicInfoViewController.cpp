/*
 * Shows the card owner's data in two requests, one after the other. viewDidLoad sets up the table
 * and its captions and asks for the card data; that reply fills the table, builds the photo area
 * and then starts the photo request. Both requests share m_hd and the spinner, and the callbacks
 * tell them apart by tag. Only the first record received is shown. A reply without records shows
 * its message text instead, and tapping the retry picture or the photo repeats the matching
 * request.
 */
#include "Oscava/account/BasicInfoViewController.h"

#include "Oscava/account/InfoCell.h"
#include "Oscava/entry/InfoTable.h"
#include "Oscava/entry/Nav.h"
#include "Oscava/entry/NoticeLabel.h"
#include "Oscava/entry/Tool.h"
#include "Oscava/entry/Types.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/records/GetsJSONValues.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace oscava {
namespace {

// The two tags must differ, since downLoadComplete and downLoadFaild choose their branch by them.
constexpr int kCardInfoTag = 1;
constexpr int kPhotoTag = 16;
constexpr double kRowHeight = 44;

std::string textOrNone(const nlohmann::json& value) {
    auto text = CardJson::text(value);
    return text.empty() ? "无" : text;
}

// A disabled badge: the first title and picture when value's text is "0", else the second.
std::shared_ptr<platform::Button> badge(double x, double y, const nlohmann::json& value,
                                        const char* zero, const char* other) {
    // Any text other than "0", an empty one included, selects the second title and picture.
    const bool isZero = CardJson::text(value) == "0";
    auto button = std::make_shared<platform::Button>(platform::Rect{x, y, 60, 30});
    button->setTitle(isZero ? zero : other);
    button->setTitleFont(platform::Font::systemFont(15));
    button->setBackgroundImage(
        platform::Image::named(isZero ? "jbxx_card_zhuangtai_1" : "jbxx_card_zhuangtai_2"));
    button->setEnabled(false);
    return button;
}

// The reply's "msg" as text: empty when the reply is no JSON or has none.
std::string replyMessage(const std::string& bytes) {
    const auto reply = CardJson::parse(bytes);
    const auto& msg = CardJson::member(reply, "msg");
    // A missing or null message becomes an empty string, so the notice label is then blank.
    return msg.is_null() ? std::string() : CardJson::text(msg);
}

} // namespace

void BasicInfoViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto& root = *view();
    const auto bounds = root.bounds();
    auto background =
        std::make_shared<platform::ImageView>(platform::Rect{0, 0, bounds.width, 244});
    background->setImage(platform::Image::named("bgrepeat"));
    root.addSubview(background);
    root.addSubview(
        Nav::initWith2("topbartext_jbxx", bounds.width,
                       platform::whileAlive(this, &BasicInfoViewController::barButtonItemClicked)));
    // Must be set before the table is placed. The table starts at 20 + 200 = 220, where the photo
    // area ends: 20 + 44 + 156.
    m_mHeight = 20;
    m_tableView = InfoTable::make(
        platform::Rect{0, m_mHeight + 200, bounds.width, bounds.height - (m_mHeight + 175)}, this,
        this);
    root.addSubview(m_tableView);
    // The order is tied to rowValue and rowHeight, which choose by index. Moving or inserting a
    // caption means changing the cases there too.
    m_nameArray = {"学工号",       "校园卡余额", "银行卡号", "当前过渡余额",
                   "上次过渡余额", "身份类型",   "部门名称"};
    m_dataArray.clear();
    startDownLoad();
}

void BasicInfoViewController::startDownLoad() {
    m_aiv.start(*view());
    m_faildImage.hide();
    if (!m_hd)
        m_hd = std::make_unique<HttpDownLoadData>();
    // Set before the request starts, because its outcome is delivered through the delegate.
    m_hd->setDelegate(this);
    m_hd->downLoadDataWithUrl(CardServer::url("/Api/Card/GetCardInfo"), {CardServer::tokenField()},
                              kCardInfoTag);
}

void BasicInfoViewController::startDownLoadHeadImage() {
    // Clears the old picture first, so that a repeated request doesn't show it while loading.
    // m_headImage is null until headImage has run.
    if (m_headImage)
        m_headImage->setImage({});
    m_aiv.start(*view());
    // With m_mHeight at 20 this is (82.5, 145), close to the middle of the photo at (83, 142).
    m_aiv.moveTo({82.5, m_mHeight + 125});
    if (!m_hd)
        m_hd = std::make_unique<HttpDownLoadData>();
    m_hd->setDelegate(this);
    // The owner's number of the card data shown: the home menu's may not have arrived.
    const std::string sno =
        m_dataArray.empty() ? std::string() : CardJson::text(m_dataArray.front().sno());
    m_hd->downLoadDataWithUrl(CardServer::url("/api/card/getmyphoto"),
                              {platform::FormField::text("sno", sno)}, kPhotoTag);
}

void BasicInfoViewController::downLoadComplete(HttpDownLoadData& client) {
    if (client.mNumber() == kPhotoTag) {
        m_aiv.stop();
        // Without a photo view there is nothing to fill. An empty body below counts as an owner
        // without a photo, not as a failure.
        if (!m_headImage)
            return;
        if (client.mData().empty())
            m_headImage->setImage(platform::Image::named("jbxx_photo_nophoto"));
        else
            m_headImage->setImage(platform::Image::fromData(client.mData()));
        return;
    }
    if (client.mNumber() != kCardInfoTag)
        return;
    m_aiv.stop();
    m_faildImage.hide();
    // "msg" serves two purposes: here it is read as the list of records, and when that gives none,
    // replyMessage reads it as text for the user.
    m_dataArray = GetsJSONValues::tranHttpDataToModel<BasicInfoModel>(client.mData(), "msg");
    m_tableView->reloadData();
    // Drops the notice of an earlier reply, so that it neither covers the new data nor piles up
    // under another notice.
    if (m_message) {
        m_message->removeFromSuperview();
        m_message.reset();
    }
    if (!m_dataArray.empty()) {
        // Builds the photo view before the request below, which clears that view and whose reply
        // is drawn into it.
        headImage(m_dataArray.front());
        startDownLoadHeadImage();
    } else {
        showMessage(replyMessage(client.mData()));
    }
}

void BasicInfoViewController::downLoadFaild(HttpDownLoadData& client) {
    auto& root = *view();
    const auto bounds = root.bounds();
    // Stops for both tags, as each request started the spinner.
    m_aiv.stop();
    // A failed photo leaves the card data in place, so it gets a substitute picture and a banner.
    // Failed card data also gets the retry picture, whose tap runs tapPress.
    if (client.mNumber() == kPhotoTag) {
        if (m_headImage)
            m_headImage->setImage(platform::Image::named("faildImage"));
        initWithFaildLabel("头像加载失败");
        return;
    }
    m_faildImage.place(root, bounds.width, bounds.height - 50,
                       platform::whileAlive(this, &BasicInfoViewController::tapPress), true);
    initWithFaildLabel("数据加载失败");
}

void BasicInfoViewController::initWithFaildLabel(const std::string& text) {
    auto& root = *view();
    Types::showFading(root, text, root.bounds().width, root.bounds().height);
}

void BasicInfoViewController::tapPress() {
    m_faildImage.hide();
    startDownLoad();
}

void BasicInfoViewController::barButtonItemClicked() {
    // Null when the screen isn't inside a navigation controller; the tap then does nothing.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void BasicInfoViewController::headImage(const BasicInfoModel& owner) {
    // Each card data reply with a record builds the area anew, so the previous one is removed
    // first to keep two from overlapping.
    if (m_headArea)
        m_headArea->removeFromSuperview();
    const double width = view()->bounds().width;
    m_headArea = std::make_shared<platform::View>(platform::Rect{0, m_mHeight + 44, width, 156});
    m_headArea->setName("headArea");

    auto frame = std::make_shared<platform::ImageView>(platform::Rect{5, 0, 156, 156});
    frame->setImage(platform::Image::named("jbxx_photo_normalbj"));
    frame->setUserInteractionEnabled(true);
    // Centred in the 156 x 156 frame: 28 + 100 + 28 across and 15.5 + 125 + 15.5 down.
    m_headImage = std::make_shared<platform::ImageView>(platform::Rect{28, 15.5, 100, 125});
    m_headImage->setName("headImage");
    m_headImage->setUserInteractionEnabled(true);
    // Tapping the photo requests it again, which also serves as the retry after a failed photo.
    m_headImage->addTapHandler(
        platform::whileAlive(this, &BasicInfoViewController::startDownLoadHeadImage));
    frame->addSubview(m_headImage);
    m_headArea->addSubview(frame);

    auto name = std::make_shared<platform::Label>(platform::Rect{165, 30, 190, 40});
    name->setName("name");
    name->setText(CardJson::text(owner.name()));
    name->setFont(platform::Font::systemFont(30));
    m_headArea->addSubview(name);

    // Each badge is 60 wide, so the first ends at 225 and the second starts 10 further on.
    m_headArea->addSubview(badge(165, 96, owner.state(), "未挂失", "已挂失"));
    m_headArea->addSubview(badge(235, 96, owner.frozen(), "未冻结", "已冻结"));
    view()->addSubview(m_headArea);
}

void BasicInfoViewController::showMessage(const std::string& text) {
    const auto bounds = view()->bounds();
    // Overwrites m_message without removing an earlier label from the view; downLoadComplete has
    // done that before it calls here.
    m_message = NoticeLabel::make({0, 93.5, bounds.width, bounds.height - 93.5}, text);
    view()->addSubview(m_message);
}

int BasicInfoViewController::numberOfRowsInSection(platform::TableView&, int) {
    // No rows until a record is loaded; afterwards one for each caption.
    return m_dataArray.empty() ? 0 : static_cast<int>(m_nameArray.size());
}

std::shared_ptr<platform::TableViewCell>
BasicInfoViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                               platform::IndexPath indexPath) {
    const auto row = indexIn(m_nameArray, indexPath.row);
    // rowValue needs a record and a valid row, so both are checked before front() and *row are
    // used.
    if (m_dataArray.empty() || !row)
        return nullptr;
    auto cell =
        InfoCell::dequeue(tableView, m_nameArray[*row], rowValue(m_dataArray.front(), *row));
    // Uses the same size 17 font that rowHeight measures this row with; changing one without the
    // other would give the wrong height.
    if (*row == 2)
        cell->dataLabel()->setFont(platform::Font::systemFont(17));
    return cell;
}

double BasicInfoViewController::heightForRowAtIndexPath(platform::TableView&,
                                                        platform::IndexPath indexPath) {
    const auto row = indexIn(m_nameArray, indexPath.row);
    if (m_dataArray.empty() || !row)
        return kRowHeight;
    return rowHeight(m_dataArray.front(), *row);
}

double BasicInfoViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 1;
}

// Balances arrive in hundredths, so 12345 shows as "123.45". Identity type and department show "无"
// when empty, while the two numbers stay blank.
std::string BasicInfoViewController::rowValue(const BasicInfoModel& owner, std::size_t row) {
    switch (row) {
    case 0:
        return CardJson::text(owner.sno());
    case 1:
        return Tool::amountText(owner.cardbalance());
    case 2:
        return CardJson::text(owner.bankno());
    case 3:
        return Tool::amountText(owner.tmpbalance());
    case 4:
        return Tool::amountText(owner.pretmpbalance());
    case 5:
        return textOrNone(owner.standingname());
    case 6:
        return textOrNone(owner.deptname());
    default:
        return {};
    }
}

double BasicInfoViewController::rowHeight(const BasicInfoModel& owner, std::size_t row) {
    if (row != 2 && row != 6)
        return kRowHeight;
    // Only the bank number and the department name are measured, wrapped at a width of 250. Text
    // 40 high gives a row of 62.
    return platform::Font::systemFont(17).sizeOfText(rowValue(owner, row), 250).height + 22;
}

} // namespace oscava
