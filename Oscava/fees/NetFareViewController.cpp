/*
 * Runs the network fee form from loading its types to showing the result of a payment. viewDidLoad
 * requests the types, and their reply builds the card through toGenerateTheUIInterface. A
 * confirmed tap carries the fields as one Payment into m_payment, which goes first to isExists and
 * then, if the account is accepted, through startDownLoad as the payment itself. Replies and
 * failures are told apart by the request's tag: the types lead to the card or the retry picture,
 * and the other requests empty m_payment unless the payment still has to follow. m_typeItem
 * carries the chosen type from the list to the next Payment.
 */
#include "Oscava/fees/NetFareViewController.h"

#include "Oscava/entry/CellParts.h"
#include "Oscava/entry/Nav.h"
#include "Oscava/entry/Types.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/records/AmountInput.h"
#include "Oscava/records/GetsJSONValues.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"

namespace oscava {
namespace {

constexpr const char* kCell = "cell";

std::string sno() {
    return CardServer::stored(CardServer::kSnoKey);
}

void plainAlert(const std::string& title, const std::string& message) {
    std::make_shared<platform::AlertView>(title, message, nullptr, "确 定")->show();
}

} // namespace

void NetFareViewController::viewDidLoad() {
    buildScreen("");
    auto& root = *view();
    const auto bounds = root.bounds();
    root.addSubview(Nav::titleLabel("交网费", bounds.width));
    m_scrollView = std::make_shared<platform::ScrollView>(
        platform::Rect{0, 64, bounds.width, bounds.height - 64});
    m_scrollView->setName("scrollView");
    // The content is one point taller than the frame, 505 against 504 on a view 568 high, which
    // leaves the form something to scroll.
    m_scrollView->setContentSize({bounds.width, bounds.height - 63});
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    root.addSubview(m_scrollView);
    m_dataArray.clear();
    m_mIsSelectRow = true;
    startDownLoad(0);
}

// The argument only picks the branch; the requests go out under kTypesTag or kPayTag, and replies
// are matched on those. The payment branch needs m_payment and returns without sending when it is
// empty.
void NetFareViewController::startDownLoad(int tag) {
    if (tag == 0) {
        m_aiv.start(*view());
        post("/Api/OscNetFee/GetNetFeeType", {platform::FormField::text("", "")}, kTypesTag);
        return;
    }
    if (!m_payment)
        return;
    const auto& payment = *m_payment;
    // The type's code is sent as both paytype and xiaoqu. Without a type, the code and the name go
    // out as empty text.
    const auto code = payment.type ? CardJson::text(payment.type->Code()) : std::string();
    send("/Api/OscNetFee/DoPay",
         {platform::FormField::text("paytype", code), platform::FormField::text("xiaoqu", code),
          platform::FormField::text("xiaoquName",
                                    payment.type ? CardJson::text(payment.type->Name()) : ""),
          platform::FormField::text("pwd", payment.pwd),
          platform::FormField::text("account", payment.account),
          platform::FormField::text("amount", payment.amount), CardServer::tokenField(),
          platform::FormField::text("clientType", "IOS")},
         kPayTag, "");
}

// Reads m_payment and not the text fields, so the account checked here is the same one that
// startDownLoad then sends with the payment.
void NetFareViewController::isExists() {
    if (!m_payment)
        return;
    const auto& payment = *m_payment;
    const auto code = payment.type ? CardJson::text(payment.type->Code()) : std::string();
    send("/Api/OscNetFee/IsExists",
         {platform::FormField::text("paytype", code), platform::FormField::text("xiaoqu", code),
          platform::FormField::text("account", payment.account)},
         kExistsTag, "");
}

void NetFareViewController::downLoadComplete(HttpDownLoadData& client) {
    const auto reply = CardJson::parse(client.mData());
    switch (client.mNumber()) {
    case kTypesTag:
        m_dataArray = GetsJSONValues::tranHttpDataToModel<CommonTypeModel>(client.mData());
        if (m_dataArray.empty()) {
            typesFailed();
        } else if (m_dataArray.size() > 1) {
            toGenerateTheUIInterface(true);
        } else {
            // With a single type there is no chooser to set m_typeItem, so it is set here before
            // the form can be confirmed.
            m_typeItem = m_dataArray.front();
            toGenerateTheUIInterface(false);
        }
        break;
    case kExistsTag:
        if (CardJson::isSuccess(reply)) {
            // kPayTag is 19, not 0, so this takes the payment branch. m_payment has to survive
            // until then, which is why only the refusal below empties it.
            startDownLoad(kPayTag);
            break;
        }
        m_payment.reset();
        endWait();
        alert(CardJson::message(reply, "该账号无法缴费"), "确 定"); // every field kept
        break;
    // The payment's reply lands here, whether it was accepted or refused: both show a message and
    // empty the fields named by passwordFields.
    default:
        m_payment.reset();
        endWait();
        alert(CardJson::message(reply, "服务端错误!"), "确 定");
        emptyPasswords();
        break;
    }
}

// A failed types request leaves no form to return to, so it gets the retry picture. For the other
// requests the confirmed payment is dropped before the base handles the failure, and a new attempt
// has to pass the confirmation again.
void NetFareViewController::downLoadFaild(HttpDownLoadData& client) {
    if (client.mNumber() == kTypesTag) {
        typesFailed();
        return;
    }
    m_payment.reset();
    CardFormViewController::downLoadFaild(client);
}

// Serves both a failed request and a reply without types. The retry picture calls tapPress, which
// hides it and loads again.
void NetFareViewController::typesFailed() {
    auto& root = *view();
    const auto bounds = root.bounds();
    m_faildImage.place(root, bounds.width, bounds.height,
                       platform::whileAlive(this, &NetFareViewController::tapPress), true);
    m_aiv.stop();
    Types::showFading(root, "数据加载失败", bounds.width, bounds.height);
}

void NetFareViewController::tapPress() {
    m_faildImage.hide();
    startDownLoad(0);
}

// Starts from the base's password field to share its look, then turns the hidden entry off so that
// the account and the amount stay readable.
std::shared_ptr<platform::TextField>
NetFareViewController::inputField(const platform::Rect& frame, const std::string& placeholder,
                                  const std::string& icon, const std::string& name) {
    auto field = passwordField(frame, placeholder, name);
    field->setSecureTextEntry(false);
    field->setKeyboardType(platform::KeyboardType::NumbersAndPunctuation);
    auto image = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 30, 30});
    image->setImage(platform::Image::named(icon));
    field->setLeftView(image);
    return field;
}

// The fields are placed from the card's bottom and the captions from top, so cardHeight and top
// must change together. With the chooser the first caption is at 105 and its field at 400 - 267 =
// 133; without it they are at 50 and 350 - 267 = 83. Both then step by 70 for each further row.
// withChooser needs a non-empty m_dataArray, because its first row is read.
void NetFareViewController::toGenerateTheUIInterface(bool withChooser) {
    m_aiv.stop();
    // The old card goes first, so that a second call replaces the form and does not stack another
    // over it.
    if (m_card)
        m_card->removeFromSuperview();
    const double width = view()->bounds().width;
    const double cardWidth = width - 28;
    const double cardHeight = withChooser ? 400 : 350;
    auto card =
        std::make_shared<platform::ImageView>(platform::Rect{14, 20, cardWidth, cardHeight});
    card->setImage(platform::Image::named("loginform_bj"));
    // The card is an image view that holds the fields and buttons, so it has to accept touches for
    // them to receive any.
    card->setUserInteractionEnabled(true);
    m_card = card;
    auto header = CellParts::picture(*card, {0, 0, cardWidth, 44}, "formbj_top");
    CellParts::label(*header, {0, 5, width - 60, 30}, 18)->setText("  学工号: " + sno());

    const double top = withChooser ? 105 : 50;
    if (withChooser) {
        CellParts::label(*card, {16.5, 45, width - 60, 30}, 18)->setText("缴费类型:");
        m_typeButton =
            std::make_shared<platform::Button>(platform::Rect{16.5, 73, cardWidth - 33, 30});
        m_typeButton->setName("typeButton");
        m_typeButton->setBackgroundColor(platform::Color(1, 0.5, 0, 1));
        m_typeButton->setContentHorizontalAlignment(platform::ContentAlignment::Left);
        auto arrow =
            CellParts::picture(*m_typeButton, {cardWidth - 33 - 30, 0, 30, 30}, "drop_arr_active");
        // The arrow lies on top of the button's right end; with touches off, a tap on it reaches
        // the button.
        arrow->setUserInteractionEnabled(false);
        m_typeButton->setTitle(CardJson::text(m_dataArray.front().Name()));
        m_typeButton->addAction(
            platform::ControlEvent::TouchUpInside,
            platform::whileAlive(this, &NetFareViewController::buttonTypeClick));
        card->addSubview(m_typeButton);
        // Matches the title just set, so confirming without opening the list pays for the type the
        // button shows.
        m_typeItem = m_dataArray.front();
    }
    const char* captions[] = {"网费充值帐号:", "金额(元):", "查询密码:"};
    for (int i = 0; i < 3; ++i)
        CellParts::label(*card, {16.5, top + 70 * i, width / 2, 30}, 18)->setText(captions[i]);
    const double fieldWidth = cardWidth - 33;
    m_idTextfield = inputField({16.5, cardHeight - 267, fieldWidth, 39}, "请输入账号",
                               "form_ico_id", "idTextfield");
    m_idTextfield->setText(sno());
    m_moneyTextfield = inputField({16.5, cardHeight - 197, fieldWidth, 39}, "请输入缴费金额",
                                  "form_ico_money", "moneyTextfield");
    m_passTextfield =
        passwordField({16.5, cardHeight - 127, fieldWidth, 39}, "请输入查询密码", "passTextfield");
    m_passTextfield->setKeyboardType(platform::KeyboardType::NumbersAndPunctuation);
    for (const auto& field : {m_idTextfield, m_moneyTextfield, m_passTextfield})
        card->addSubview(field);
    card->addSubview(redButton({16.5, cardHeight - 67, fieldWidth, 37}, "确 定",
                               platform::whileAlive(this, &NetFareViewController::buttonClicked)));
    m_scrollView->addSubview(card);
    // The list is a sibling of the card in the scroll view, so a newly added card would cover it.
    if (m_typeTableView)
        m_scrollView->bringSubviewToFront(m_typeTableView.get());
}

// Makes the list on the first tap and toggles it on every tap. It is created hidden, so the toggle
// below shows it the first time.
void NetFareViewController::buttonTypeClick() {
    if (!m_typeTableView) {
        const double width = view()->bounds().width;
        // The frame follows the type button in the scroll view's coordinates: the button's lower
        // edge is at 20 + 73 + 30 = 123, and its width is width - 28 - 33 = width - 61.
        m_typeTableView = TableFactory::make({.frame = {30, 122, width - 61, 150},
                                              .dataSource = this,
                                              .delegate = this,
                                              .name = "typeTableView",
                                              .parent = m_scrollView.get()});
        m_typeTableView->setHidden(true);
    }
    m_typeTableView->setHidden(!m_typeTableView->isHidden());
    m_scrollView->bringSubviewToFront(m_typeTableView.get());
    m_typeTableView->reloadData();
}

int NetFareViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_dataArray.size());
}

std::shared_ptr<platform::TableViewCell>
NetFareViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                             platform::IndexPath indexPath) {
    const auto row = indexIn(m_dataArray, indexPath.row);
    if (!row)
        return nullptr;
    auto cell = CellParts::plainCell(tableView, kCell);
    cell->textLabel()->setText(CardJson::text(m_dataArray[*row].Name()));
    auto selected = std::make_shared<platform::View>(platform::Rect{});
    selected->setBackgroundColor(platform::Color::lightGrayColor());
    cell->setSelectedBackgroundView(selected);
    // Until the first drag, each cell made puts the highlight on row 0. Once m_mIsSelectRow is
    // false, cells made while scrolling leave the selection alone.
    if (m_mIsSelectRow)
        tableView.selectRowAtIndexPath({0, 0}, false, platform::TableViewScrollPosition::None);
    return cell;
}

void NetFareViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                    platform::IndexPath indexPath) {
    const auto row = indexIn(m_dataArray, indexPath.row);
    if (!row)
        return;
    tableView.setHidden(true);
    // Only m_typeItem is changed; a Payment already copied for an open confirmation keeps its own
    // type.
    m_typeItem = m_dataArray[*row];
    if (m_typeButton)
        m_typeButton->setTitle(CardJson::text(m_typeItem->Name()));
}

void NetFareViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    m_mIsSelectRow = false;
}

void NetFareViewController::buttonClicked() {
    const auto text = [](const std::shared_ptr<platform::TextField>& field) {
        return field ? field->text() : std::string();
    };
    // Copied before the alert is shown and captured by value, so later edits to the fields cannot
    // change what is paid. A field that does not exist yet reads as empty text, which confirmed
    // refuses.
    const Payment payment{.account = text(m_idTextfield),
                          .amount = text(m_moneyTextfield),
                          .pwd = text(m_passTextfield),
                          .type = m_typeItem};
    auto alert = std::make_shared<platform::AlertView>(
        "您是否同意使用校园卡绑定的银行卡进行网费充值" + payment.amount + "元？", "", nullptr,
        "取消", std::vector<std::string>{"确定"});
    auto confirmed = platform::whileAlive(this, &NetFareViewController::confirmed);
    alert->setClickHandler([confirmed, payment](int index) {
        // Index 1 is "确定", the button after "取消"; any other index sends nothing.
        if (index == 1)
            confirmed(payment);
    });
    alert->show();
}

void NetFareViewController::confirmed(const Payment& payment) {
    // The empty check comes before the amount check, so a blank amount gets the message about
    // empty input and not the one about its format.
    if (payment.account.empty() || payment.amount.empty() || payment.pwd.empty()) {
        plainAlert("", "亲,输入不能为空");
        return;
    }
    // The parsed value serves only this check, which also refuses zero; the request sends the
    // amount as it was typed.
    const auto amount = AmountInput::hundredths(payment.amount);
    if (!amount || *amount <= 0) {
        plainAlert("", "转账金额只能是数字且只能有两位小数点!");
        return;
    }
    // Must be set before isExists, which returns without sending when m_payment is empty.
    m_payment = payment;
    isExists();
}

// Sets the background of all three fields each time, so the one edited before loses its highlight.
void NetFareViewController::textFieldDidBeginEditing(platform::TextField& textField) {
    for (const auto& field : {m_idTextfield, m_moneyTextfield, m_passTextfield})
        field->setBackground(
            platform::Image::named(field.get() == &textField ? "inputhover" : "input"));
}

// Lists the account field beside the password, so both are emptied after a payment's reply.
std::vector<platform::TextField*> NetFareViewController::passwordFields() const {
    return {m_idTextfield.get(), m_passTextfield.get()};
}

std::string NetFareViewController::failureText() const {
    return "缴费失败";
}

} // namespace oscava
