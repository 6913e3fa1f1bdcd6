/*
 * Collects a donation, has the server create an order for it, signs that order and hands it to the
 * payment service. Control runs from confirm through networkFinished to payAction and ends in
 * paymentFinished, which reports the outcome. An unpaid order can enter directly at payAction, on
 * a form that was never shown, so the later steps cannot rely on a loaded view. The anonymous
 * switch changes the number of table sections as well as what is sent, and the text fields live in
 * the controller so that their text survives table reloads.
 */
#include "app/alumni/DonateViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "PXLibrary/TableFactory.h"
#include "app/alumni/DonationAmount.h"
#include "app/alumni/PaymentOrder.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/api/ReqType.h"
#include "app/model/PayOrder.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "app/ui/KeyboardDoneBar.h"
#include "app/ui/ViewAnimation.h"
#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PaymentService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kRowHeight = 44;
constexpr double kFieldX = 60;

const platform::Color& thankYouColour() {
    // Built on first use, so it does not depend on the order in which static objects of different
    // source files are initialised.
    static const platform::Color colour = platform::Color::fromRGB(32, 150, 174);
    return colour;
}

// The message of an amount text that cannot be typed, or nothing.
const char* amountFaultMessage(DonationAmount::Fault fault) {
    switch (fault) {
    case DonationAmount::Fault::Format:
        return "亲，您输入的格式不正确";
    case DonationAmount::Fault::LeadingPoint:
        return "亲，第一个数字不能为小数点";
    case DonationAmount::Fault::SecondPoint:
        return "亲，您已经输入过小数点了";
    case DonationAmount::Fault::TooManyDecimals:
        return "亲，您最多输入两位小数";
    // There is no default case, so a compiler that checks switches can point out a Fault value
    // added later without a message.
    case DonationAmount::Fault::None:
        break;
    }
    return nullptr;
}

// Gives null for a status without a message here, including an empty one, and the caller then
// shows nothing. Success, "9000", is handled by the caller before it asks.
const char* paymentMessage(const std::string& status) {
    if (status == "6001")
        return "操作已经取消！";
    if (status == "8000")
        return "正在处理中！";
    if (status == "4000")
        return "订单支付失败！";
    if (status == "6002")
        return "网络连接出错！";
    return nullptr;
}

std::shared_ptr<platform::TextField> makeField(const std::string& name,
                                               platform::KeyboardType keyboard) {
    // Starts at kFieldX to leave room for the row's label. The field has neither parent nor
    // delegate yet; cellForRowAtIndexPath sets both.
    auto field = std::make_shared<platform::TextField>(platform::Rect{kFieldX, 0, 260, kRowHeight});
    field->setName(name);
    field->setKeyboardType(keyboard);
    return field;
}

std::shared_ptr<platform::Label> toastLine(const std::string& text, const platform::Rect& frame,
                                           double fontSize) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setFont(platform::Font::systemFont(fontSize));
    label->setTextColor(thankYouColour());
    return label;
}

} // namespace

DonateViewController::DonateViewController() = default;

DonateViewController::~DonateViewController() = default;

void DonateViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("岚川医科大学教育发展基金会");
    auto records =
        CVUICreator::createRightItemWithImage("ic_into@2x.png", "", [this] { myDonate(); });
    // The name has to be set before the item is moved into the navigation bar, after which records
    // is empty.
    if (records->customView())
        records->customView()->setName("myDonateButton");
    navigationItem().setRightBarButtonItem(std::move(records));
    m_tableView = TableFactory::make({.frame = view()->bounds(),
                                      .style = platform::TableViewStyle::Grouped,
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .flexible = true,
                                      .parent = view().get()});

    m_anonymousHeader = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 40});
    m_anonymousBtn =
        std::make_shared<platform::Button>(platform::Rect{view()->bounds().width - 79, 0, 64, 40});
    m_anonymousBtn->setName("anonymousBtn");
    m_anonymousBtn->setTitle("我要匿名");
    m_anonymousBtn->setTitleColor(thankYouColour());
    m_anonymousBtn->setTitleFont(platform::Font::systemFont(15));
    m_anonymousBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { anonymous(); });
    m_anonymousHeader->addSubview(m_anonymousBtn);
    m_doneBar = std::make_unique<KeyboardDoneBar>(*view(), [this] { dismissKeyBoard(); });
}

// The title names what the next tap will do, not the present state. The reload is needed because
// the donor section appears or disappears and the confirm row moves between sections 2 and 1. The
// donor fields stay in their members, so switching back brings their text back.
void DonateViewController::anonymous() {
    m_isAnonymous = !m_isAnonymous;
    m_anonymousBtn->setTitle(m_isAnonymous ? "取消匿名" : "我要匿名");
    m_tableView->reloadData();
}

void DonateViewController::dismissKeyBoard() {
    // Giving up the focus can run textFieldDidEndEditing, which places the bar itself, so the bar
    // is put away after that.
    if (auto* responder = platform::TextInput::firstResponder())
        responder->resignFirstResponder();
    // A form that pays an unpaid order is never shown and has no bar.
    if (m_doneBar)
        m_doneBar->place(false);
}

void DonateViewController::textFieldDidBeginEditing(platform::TextField&) {
    m_doneBar->place(true);
}

void DonateViewController::textFieldDidEndEditing(platform::TextField&) {
    // When the focus moves straight to another field the bar should stay; it goes once no input
    // has the focus.
    m_doneBar->place(platform::TextInput::firstResponder() != nullptr);
}

void DonateViewController::myDonate() {
    // The records screen is made by its class name; without a navigation controller or a screen
    // for that name the tap does nothing.
    if (auto* nav = navigationController())
        if (auto records = platform::ScreenFactory::make("MyDonateViewController"))
            nav->pushViewController(std::move(records), true);
}

int DonateViewController::numberOfSectionsInTableView(platform::TableView&) {
    // Section 0 holds the amount and the last section the confirm row. The donor's three rows sit
    // between them unless the gift is anonymous.
    return m_isAnonymous ? 2 : 3;
}

int DonateViewController::numberOfRowsInSection(platform::TableView&, int section) {
    return section == 1 && !m_isAnonymous ? 3 : 1;
}

bool DonateViewController::isConfirmRow(platform::IndexPath indexPath) const {
    // Cells, taps and section counts must agree on this: section 1 is the donor's details in one
    // mode and the confirm row in the other.
    return indexPath.section == (m_isAnonymous ? 1 : 2);
}

// Returns the member itself, by reference, so that the caller can fill an empty slot. Rule out the
// confirm row first: with a named donor its section 2, row 0 would yield the name field.
std::shared_ptr<platform::TextField>& DonateViewController::fieldAt(platform::IndexPath indexPath) {
    if (indexPath.section == 0)
        return m_amountTF;
    switch (indexPath.row) {
    case 0:
        return m_nameTF;
    case 1:
        return m_telTF;
    default:
        return m_classesTF;
    }
}

std::shared_ptr<platform::TableViewCell>
DonateViewController::cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) {
    // Cells are made afresh on each call, while the fields placed in them are kept and moved from
    // cell to cell.
    auto cell = std::make_shared<platform::TableViewCell>();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    if (isConfirmRow(indexPath)) {
        auto label = std::make_shared<platform::Label>(platform::Rect{0, 0, 320, kRowHeight});
        label->setName("confirmLabel");
        label->setText("确认捐赠");
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setTextColor(platform::Color::whiteColor());
        label->setFont(platform::Font::systemFont(16));
        label->setBackgroundColor(platform::Color::fromRGB(23, 131, 255));
        cell->contentView()->addSubview(label);
        return cell;
    }
    // The order of these labels, of kFields and of the rows in fieldAt has to match: row 1 is the
    // telephone in all three. A new donor row needs a change in each, and in
    // numberOfRowsInSection.
    static const char* const kLabels[] = {"姓名:", "电话:", "班级:"};
    static const struct {
        const char* name;
        platform::KeyboardType keyboard;
    } kFields[] = {{"nameTF", platform::KeyboardType::Default},
                   {"telTF", platform::KeyboardType::NumberPad},
                   {"classesTF", platform::KeyboardType::Default}};
    auto& field = fieldAt(indexPath);
    if (indexPath.section == 0) {
        cell->textLabel()->setText("金额:");
        if (!field)
            field = makeField("amountTF", platform::KeyboardType::DecimalPad);
    } else {
        cell->textLabel()->setText(kLabels[indexPath.row]);
        if (!field)
            field = makeField(kFields[indexPath.row].name, kFields[indexPath.row].keyboard);
    }
    // Every field tells the screen when it is edited: each carries the done bar.
    field->setDelegate(this);
    // A kept field may still sit in the cell of an earlier load, so it is taken out before it
    // joins the new one.
    field->removeFromSuperview();
    cell->contentView()->addSubview(field);
    return cell;
}

double DonateViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

double DonateViewController::heightForHeaderInSection(platform::TableView&, int section) {
    return section == 1 ? 30 : 20;
}

double DonateViewController::heightForFooterInSection(platform::TableView&, int) {
    return 0;
}

std::shared_ptr<platform::View> DonateViewController::viewForHeaderInSection(platform::TableView&,
                                                                             int section) {
    // Section 1 exists in both modes, so the switch stays within reach: above the donor's details,
    // or above the confirm row once these are hidden.
    return section == 1 ? m_anonymousHeader : nullptr;
}

void DonateViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                   platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (isConfirmRow(indexPath))
        confirm();
}

bool DonateViewController::shouldChangeCharactersInRange(platform::TextField& textField,
                                                         platform::TextRange range,
                                                         const std::string& replacementString) {
    // The other fields take any text while typing and are checked in confirm.
    if (&textField != m_amountTF.get())
        return true;
    // The whole text after the edit is judged, not just the typed characters, so pastes and
    // deletions are covered: removing the 0 from "0.5" is checked as ".5".
    const std::string result =
        platform::replaceCharacters(textField.text(), range, replacementString);
    if (const char* message = amountFaultMessage(DonationAmount::check(result))) {
        Dialog::simpleToast(message);
        return false;
    }
    return true;
}

// Checks the amount first, then the donor, and stops at the first problem, so the user sees one
// message at a time. Nothing is sent until all checks have passed.
void DonateViewController::confirm() {
    const std::string amount = m_amountTF ? m_amountTF->text() : "";
    // A field is created when its row is first laid out, so one that does not exist yet reads as
    // empty.
    const auto text = [](const std::shared_ptr<platform::TextField>& field) {
        return field ? field->text() : std::string();
    };
    if (amount.empty()) {
        Dialog::simpleToast("捐款金额不能为空哦！");
        return;
    }
    if (!DonationAmount::isPositive(amount)) {
        Dialog::simpleToast("捐款金额不能为0哦！");
        return;
    }
    // Text typed before the switch to anonymous is still in the fields; it is blanked here so that
    // it does not go out with an anonymous gift.
    const std::string name = m_isAnonymous ? "" : text(m_nameTF);
    const std::string classes = m_isAnonymous ? "" : text(m_classesTF);
    const std::string tel = m_isAnonymous ? "" : text(m_telTF);
    if (!m_isAnonymous) {
        // The order matters for the telephone: an empty number gets its own message before the
        // format is tested.
        const char* problem = name.empty()                   ? "姓名不能为空哦！"
                              : classes.empty()              ? "班级不能为空哦！"
                              : tel.empty()                  ? "手机号码不能为空哦！"
                              : !PXUtil::isMobileNumber(tel) ? "请输入合法的手机号码！"
                                                             : nullptr;
        if (problem) {
            Dialog::simpleToast(problem);
            return;
        }
    }
    // Signing in is not required; without a user the order is requested with an empty user id.
    const auto user = gSetting().loginUser();
    gNetworkManager().payOrderByUid(user ? user->userId() : "", amount, m_isAnonymous ? "1" : "0",
                                    name, classes, tel, this);
    if (waitProgress())
        waitProgress()->showCenterProgressWithLabel("请稍候...");
}

void DonateViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Comes before the tests below, so the progress display ends with any reply, even one this
    // screen otherwise ignores.
    if (waitProgress())
        waitProgress()->hideProgress();
    if (!header || reqTypeOf(*header) != ReqType::PayOrder)
        return;
    const auto* orders = header->dataList<PayOrder>();
    // Covers a missing list, an empty one and a null first entry. Just the first order is paid.
    if (!orders || orders->empty() || !orders->front()) {
        Dialog::simpleToast("获取订单信息失败！");
        return;
    }
    payAction(orders->front(), std::nullopt);
}

void DonateViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (waitProgress())
        waitProgress()->hideProgress();
    // An order reply that could not be read gets the same message as one without an order. Other
    // failures show the server's text, if there is any.
    if (header && reqTypeOf(*header) == ReqType::PayOrder && ReplyParser::isMisshapen(*header))
        Dialog::simpleToast("获取订单信息失败！");
    else if (const auto* text = header ? header->dataText() : nullptr; text && !text->empty())
        Dialog::simpleToast(*text);
}

// Takes an order to the payment service in fixed steps: settings and key, payment text, signature,
// handover. Each step that fails shows its own message and returns, so an unsigned order does not
// reach the service. The flag kWaitPay marks an order that was already waiting for payment.
void DonateViewController::payAction(const std::shared_ptr<PayOrder>& order,
                                     const std::optional<std::string>& flag) {
    if (!order)
        return;
    const auto& settings = platform::Configuration::shared();
    const PaymentOrder::Merchant merchant{.partner = settings.paymentPartner,
                                          .seller = settings.paymentSeller,
                                          .showUrl = settings.paymentShowUrl};
    // The order's own seller comes before the configured one, so such an order passes the check
    // below even with no seller configured.
    const std::string seller =
        order->sellerEmail().empty() ? merchant.seller : order->sellerEmail();
    // Read for this payment only, in memory that is wiped when it goes.
    const auto key = settings.readPaymentSigningKey();
    if (merchant.partner.empty() || seller.empty() || !key) {
        Dialog::alertWithTitle("提示", "缺少partner或者seller或者私钥。");
        return;
    }
    const auto payment = PaymentOrder::make(*order, merchant);
    if (!payment) {
        Dialog::simpleToast("获取订单信息失败！");
        return;
    }
    // The signature works on a view into key, which therefore has to stay alive until this call
    // returns.
    const auto signedOrder = payment->signedWith(key->view());
    if (!signedOrder) {
        platform::Log::debug("payment order not signed: the signing key is unusable");
        Dialog::simpleToast("订单签名失败，暂时无法支付！");
        return;
    }
    dismissKeyBoard();
    // An absent flag compares unequal to kWaitPay, so a fresh donation counts as not waiting.
    const bool waitPay = flag == std::optional<std::string>(kWaitPay);
    // Fixed before the payment starts, so using the anonymous switch meanwhile does not change the
    // thank-you text.
    const std::string donorLine = m_isAnonymous || waitPay ? "" : order->name() + ":";
    // The callback holds this pointer, which keeps the form alive until the result arrives even if
    // nothing else owns it by then. It also means that the controller must be owned by a
    // shared_ptr when payAction is called, or shared_from_this throws.
    auto self = std::static_pointer_cast<DonateViewController>(shared_from_this());
    platform::PaymentService::defaultService().payOrder(
        *signedOrder, kScheme, [self, donorLine, waitPay](const nlohmann::json& result) {
            self->paymentFinished(result, donorLine, waitPay);
        });
}

void DonateViewController::paymentFinished(const nlohmann::json& result,
                                           const std::string& donorLine, bool waitPay) {
    // A result that is no object is dropped without a message.
    if (!result.is_object())
        return;
    const auto it = result.find("resultStatus");
    // A missing status, or one that is not a string, becomes "" and so ends without a message as
    // well.
    const std::string status = it != result.end() && it->is_string() ? it->get<std::string>() : "";
    if (status == "9000") {
        showSuccessToast(donorLine,
                         "捐赠日期:" +
                             PXUtil::stringFromDate(platform::DateFormatter::now(), "yyyy-MM-dd"));
        // Observers are told only about a waiting order that has now been paid; a fresh donation
        // posts nothing.
        if (waitPay)
            platform::NotificationCenter::defaultCenter().post(kRefresh);
    } else if (const char* message = paymentMessage(status)) {
        Dialog::simpleToast(message);
    }
}

platform::ViewController& DonateViewController::popupHost() {
    // A form that pays a waiting order is in no window, so a popup on its own view would not be
    // seen. The key window's root screen takes its place, and the form itself is the last resort
    // when there is none.
    if (isViewLoaded() && view()->window())
        return *this;
    auto* window = platform::Window::keyWindow();
    if (window && window->rootViewController())
        return *window->rootViewController();
    return *this;
}

void DonateViewController::showSuccessToast(const std::string& name, const std::string& time) {
    auto toast = std::make_shared<platform::View>(platform::Rect{0, 0, 280, 125});
    toast->setName("successToast");
    toast->setBackgroundColor(platform::Color::whiteColor());
    toast->setCornerRadius(12);
    // The lines have fixed frames within the 280 by 125 box, so an empty donor line leaves its
    // place blank and the others do not move.
    toast->addSubview(toastLine(name, {5, 2, 47, 21}, 14));
    toast->addSubview(toastLine("您已成功捐赠。感谢您对岚川医科大学的", {23, 26, 252, 20}, 14));
    toast->addSubview(toastLine("关心与支持！", {23, 47, 84, 16}, 14));
    toast->addSubview(toastLine("岚川医科大学校友会", {135, 72, 128, 17}, 13));
    toast->addSubview(toastLine("岚川医科大学教育发展基金会", {110, 89, 173, 18}, 13));
    toast->addSubview(toastLine(time, {129, 106, 141, 17}, 13));
    auto& host = popupHost();
    const auto bounds = host.view()->bounds();
    // Centres the box in the host's view: with bounds of 320 by 568 it lands at x 20 and y 221.5.
    ViewAnimation::showView(toast, ViewAnimation::Popping,
                            {(bounds.width - 280) / 2, (bounds.height - 125) / 2, 280, 125}, host);
    ViewAnimation::setTopMaskViewCanTouch(true);
}
