/*
 * Runs a transfer form as a table of four sections: notice, target account, inputs and confirm
 * button. Loading the view requests the configuration, whose reply decides the input rows and the
 * limit. Each edit is stored in m_texts, and cells are refilled from there, so reloads and cell
 * reuse lose no text. Confirming checks the stored text and posts it, and the reply or failure
 * ends the wait and empties the passwords. The tag of a request, returned as mNumber(), tells the
 * two kinds of reply apart.
 */
#include "Oscava/services/TransferRechargeViewController.h"

#include <algorithm>
#include <vector>

#include "Oscava/entry/CellParts.h"
#include "Oscava/entry/Nav.h"
#include "Oscava/entry/OutcomeUnknownAlert.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/records/AmountInput.h"
#include "Oscava/records/GetsJSONValues.h"
#include "Oscava/records/TransferInfoModel.h"
#include "Oscava/services/PaymentTypeView.h"
#include "Oscava/services/TextFieldCell.h"
#include "PXLibrary/TableRows.h"
#include "platform/Preferences.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastOverlay.h"

namespace oscava {
namespace {

using Input = TransferRechargeViewController::Input;

constexpr const char* kCell = "Cell";
constexpr const char* kFieldCell = "TextFieldCell";
constexpr const char* kNoticeRule = "noticeRule";
constexpr double kToastSeconds = 3;

// What a row needs on screen and in the request: field is the key posted to the server, name is
// the name given to the text field.
struct InputRow {
    Input input;
    const char* placeholder;
    bool secure;
    platform::KeyboardType keyboard;
    const char* field;
    const char* name;
};

// rowOf uses the enumerator's value as the index, so the entries must stand in the order of Input:
// BankNo has the value 2 and finds the third entry. The transfer request walks the same table, so
// an entry added here is posted too.
const InputRow kRows[] = {
    {.input = Input::Amount,
     .placeholder = "请输入交费金额",
     .secure = false,
     .keyboard = platform::KeyboardType::NumberPad,
     .field = "amount",
     .name = "amountField"},
    {.input = Input::Password,
     .placeholder = "请输入校园卡查询密码",
     .secure = true,
     .keyboard = platform::KeyboardType::NumberPad,
     .field = "password",
     .name = "passwordField"},
    {.input = Input::BankNo,
     .placeholder = "请输入银行卡号",
     .secure = false,
     .keyboard = platform::KeyboardType::NumberPad,
     .field = "bankno",
     .name = "bankNoField"},
    {.input = Input::BankPass,
     .placeholder = "请输入银行卡密码",
     .secure = true,
     .keyboard = platform::KeyboardType::NumbersAndPunctuation,
     .field = "bankpass",
     .name = "bankPassField"},
};

const InputRow& rowOf(Input input) {
    return kRows[static_cast<std::size_t>(input)];
}

// Stands in for section headers and footers, which are only gaps. With interaction off it takes no
// touches itself.
std::shared_ptr<platform::View> emptyView() {
    auto view = std::make_shared<platform::View>(platform::Rect{});
    view->setUserInteractionEnabled(false);
    return view;
}

} // namespace

void TransferRechargeViewController::viewDidLoad() {
    schoolcardViewController::viewDidLoad();
    auto& root = *view();
    const auto bounds = root.bounds();
    root.addSubview(Nav::initWith2(
        "", bounds.width,
        platform::whileAlive(this, &TransferRechargeViewController::barButtonItemClicked)));
    auto title = Nav::titleLabel("转账充值", bounds.width);
    title->setFont(platform::Font::systemFont(22));
    root.addSubview(title);
    root.bringSubviewToFront(aiv().get());
    // Set before any reply can reload the table, because section 1 shows this account's name and
    // the transfer posts its acctype.
    m_cardType = PaymentTypeView::campusCard();
    m_textFieldArray.clear();
    tableView()->setShowsVerticalScrollIndicator(false);
    startDownLoad(kTransferInfoTag);
}

void TransferRechargeViewController::startDownLoad(int tag) {
    auto& client = m_clients.forTag(tag, this);
    // The configuration request carries no form fields, neither account nor token.
    if (tag == kTransferInfoTag) {
        client.downLoadDataWithUrl(CardServer::url("/Api/System/GetTransferInfo"), {}, tag);
        return;
    }
    CardForm form{CardServer::storedField("account", CardServer::kAccountKey),
                  platform::FormField::text("toaccount", CardJson::text(m_cardType.acctype()))};
    // All four inputs are posted whatever the configuration asks for; typed() gives an empty
    // string for those not shown, so bankno goes out empty when no bank number is needed.
    for (const auto& row : kRows)
        form.push_back(platform::FormField::text(row.field, typed(row.input)));
    form.push_back(CardServer::tokenField());
    client.downLoadDataWithUrl(CardServer::url("/Api/Card/BankTransfer"), form, tag);
}

// Returns stored text only for an input that is in m_inputs. Text remembered for a row no longer
// shown therefore reaches neither the checks nor the request.
std::string TransferRechargeViewController::typed(Input input) const {
    const auto it = m_texts.find(input);
    const bool shown = std::find(m_inputs.begin(), m_inputs.end(), input) != m_inputs.end();
    return shown && it != m_texts.end() ? it->second : std::string();
}

void TransferRechargeViewController::remember(Input input, const std::string& text) {
    m_texts[input] = text;
}

// Tag 555 brings the configuration; any other reply is treated as the answer to a transfer, whose
// msg is shown as it came.
void TransferRechargeViewController::downLoadComplete(HttpDownLoadData& client) {
    if (client.mNumber() == kTransferInfoTag) {
        configure(client.mData());
    } else {
        const auto reply = CardJson::parse(client.mData());
        const auto& message = CardJson::member(reply, "msg");
        // The type test must come first, since get_ref needs a value that really is a string. A
        // missing, non-string or empty msg falls back to the general error text.
        const bool hasText = message.is_string() && !message.get_ref<const std::string&>().empty();
        std::make_shared<platform::AlertView>(
            "", hasText ? message.get<std::string>() : "服务端错误!", nullptr, "好的")
            ->show();
        // Comes before endOfReply, whose reload then draws the password rows empty.
        emptyPasswords();
    }
    endOfReply();
}

// Looks for the records in the default place and then under "obj". Amount and Password are always
// asked for; a configuration that needs the bank number but not its password gives three rows:
// Amount, Password, BankNo.
void TransferRechargeViewController::configure(const std::string& bytes) {
    auto records = GetsJSONValues::tranHttpDataToModel<TransferInfoModel>(bytes);
    if (records.empty())
        records = GetsJSONValues::tranHttpDataToModel<TransferInfoModel>(bytes, "obj");
    m_inputs = {Input::Amount, Input::Password};
    // Without a configuration no amount passes: the limit stays unknown.
    m_limit.clear();
    if (records.empty())
        return;
    // When several records come, the last one counts.
    const auto& config = records.back();
    if (platform::Preferences::boolValue(config.isNeedBankNo()))
        m_inputs.push_back(Input::BankNo);
    if (platform::Preferences::boolValue(config.isNeedBankPwd()))
        m_inputs.push_back(Input::BankPass);
    m_limit = CardJson::text(config.limit());
}

// Shared ending of both kinds of reply. The field list is cleared before the reload because
// building the cells fills it again.
void TransferRechargeViewController::endOfReply() {
    aiv()->stopAnimating();
    tableView()->setHidden(false);
    m_textFieldArray.clear();
    tableView()->reloadData();
    m_wait.hide();
}

// A request whose outcome is unknown gets its own alert in place of the plain connection toast, so
// the user is not told simply that it failed.
void TransferRechargeViewController::downLoadFaild(HttpDownLoadData& client) {
    aiv()->stopAnimating();
    m_wait.hide();
    if (const auto* write = client.outcomeUnknown())
        OutcomeUnknownAlert::show(*write); // the transfer may have been booked
    else
        platform::ToastOverlay::showStatus("连接失败", kToastSeconds);
    // Only a failed transfer empties the passwords; the reload is needed because the visible
    // fields still hold the old text.
    if (client.mNumber() == kTransferTag) {
        emptyPasswords();
        tableView()->reloadData();
    }
}

void TransferRechargeViewController::emptyPasswords() {
    m_texts.erase(Input::Password);
    m_texts.erase(Input::BankPass);
}

// Called by the picker on each tap, possibly several times while it stays open; the last account
// tapped is the one used.
void TransferRechargeViewController::paymentType(const EaccInfoModel& account) {
    m_cardType = account;
    m_textFieldArray.clear();
    tableView()->reloadData();
}

// Returns the first reason found: an empty shown input comes before the amount check.
std::string TransferRechargeViewController::refusal() const {
    for (auto input : m_inputs)
        if (typed(input).empty())
            return "输入不能为空";
    // Amounts are compared as whole hundredths, both ends included. With a limit of "500", that is
    // 50000, "1" gives 100 and passes, while "0.5" gives 50 and "500.01" gives 50001, and both are
    // refused. Text that yields no number is refused as well.
    const auto amount = AmountInput::hundredths(typed(Input::Amount));
    const auto limit = AmountInput::hundredths(m_limit);
    if (!amount || !limit || *amount < 100 || *amount > *limit)
        return "转账金额只能在 1-" + m_limit + " 之间!";
    return {};
}

// The request is built from m_texts before the table is reloaded, and the reload puts the same
// text back into the fields. A refusal sends nothing and leaves the inputs as typed.
void TransferRechargeViewController::confirm() {
    const auto why = refusal();
    if (why.empty()) {
        m_wait.show(*view(), " 请稍等...");
        startDownLoad(kTransferTag);
    } else {
        platform::ToastOverlay::showStatus(why, kToastSeconds);
    }
    if (view()->frame().y != 0)
        viewControllerRestore();
    m_textFieldArray.clear();
    tableView()->reloadData();
}

// The form stays in place while edited (no on-screen keyboard covers it): restoring ends the
// editing.
void TransferRechargeViewController::viewControllerRestore() {
    // The entries are weak, so a field that went away with its cell is skipped.
    for (const auto& weakField : m_textFieldArray)
        if (auto field = weakField.lock())
            field->resignFirstResponder();
}

void TransferRechargeViewController::scrollViewWillBeginDragging(platform::ScrollView& scrollView) {
    m_dragOffset = scrollView.contentOffset().y;
}

// Ends the editing when the content was pulled down: a drag from offset 120 to 80 does so, one
// from 80 to 120 does not.
void TransferRechargeViewController::scrollViewWillBeginDecelerating(
    platform::ScrollView& scrollView) {
    if (m_dragOffset > scrollView.contentOffset().y)
        viewControllerRestore();
}

// The section numbers are used directly in the row, height, cell and selection methods: 0 notice,
// 1 target account, 2 inputs, 3 confirm button. A change here has to be made in all of them.
int TransferRechargeViewController::numberOfSectionsInTableView(platform::TableView&) {
    return 4;
}

int TransferRechargeViewController::numberOfRowsInSection(platform::TableView&, int section) {
    return section == 2 ? static_cast<int>(m_inputs.size()) : 1;
}

// Input rows and plain rows use separate reuse identifiers, so a cell with a text field is never
// handed out for a label row. Either kind may have served another row before, so its settings are
// made anew each time.
std::shared_ptr<platform::TableViewCell>
TransferRechargeViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                      platform::IndexPath indexPath) {
    if (indexPath.section == 2) {
        // A row number outside m_inputs gets no cell.
        const auto index = indexIn(m_inputs, indexPath.row);
        if (!index)
            return nullptr;
        auto cell = reusableCell<TextFieldCell>(tableView, kFieldCell);
        const auto& row = rowOf(m_inputs[*index]);
        auto& field = *cell->textField();
        field.setName(row.name);
        auto icon = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 30, 30});
        icon->setImage(
            platform::Image::named(row.input == Input::Amount ? "form_ico_money" : "form_ico_ps"));
        field.setLeftView(icon);
        field.setLeftViewMode(platform::TextFieldViewMode::Always);
        field.setPlaceholder(row.placeholder);
        field.setSecureTextEntry(row.secure);
        field.setKeyboardType(row.keyboard);
        field.setTag(indexPath.row);
        field.setDelegate(this);
        // Refilled from m_texts, since a reused field may still show the text of another input.
        field.setText(typed(row.input));
        // The action is stored on the field itself; a strong pointer in it would keep the field
        // alive for ever.
        std::weak_ptr<platform::TextField> weakField = cell->textField();
        const Input input = row.input;
        auto remember = platform::whileAlive(this, &TransferRechargeViewController::remember);
        // Without this a reused field would keep its earlier action and also store the new text
        // under the input it served before.
        field.removeActions(platform::ControlEvent::EditingChanged);
        field.addAction(platform::ControlEvent::EditingChanged, [weakField, input, remember] {
            if (auto typedField = weakField.lock())
                remember(input, typedField->text());
        });
        // Each filling of a row adds an entry, which is why the list is cleared ahead of most
        // reloads.
        m_textFieldArray.push_back(weakField);
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    if (!cell) {
        cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, kCell);
        cell->setBackgroundColor(platform::Color::clearColor());
    }
    // The loop below walks a copy of the subview list, because removeFromSuperview changes the
    // original.
    auto& label = *cell->textLabel();
    // A cell shows only its own row: the notice's line goes with the notice.
    for (const auto& sub : std::vector(cell->contentView()->subviews()))
        if (sub->name() == kNoticeRule)
            sub->removeFromSuperview();
    // Puts back the defaults that the three label sections alter, so that a cell that was the
    // button does not keep its background or centred text.
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    cell->setBackgroundView(nullptr);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Blue);
    label.setNumberOfLines(1);
    label.setTextAlignment(platform::TextAlignment::Left);
    if (indexPath.section == 0) {
        label.setText("温馨提示:\n.向校园卡转账成功后所转金额将显示在过渡余额中,"
                      "在餐厅等处刷卡机上进行刷卡操作后,过渡余额即会转入校园卡。\n."
                      "单笔转账最大限{" +
                      m_limit + "}元。");
        label.setNumberOfLines(100);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        // The line is 1 high at 149 and so closes the row at the height of 150 given in
        // heightForRowAtIndexPath. Its name lets the clean-up above find it when the cell is
        // reused.
        CellParts::rule(*cell->contentView(), {0, 149, tableView.bounds().width, 1})
            ->setName(kNoticeRule);
    } else if (indexPath.section == 1) {
        label.setText(CardJson::text(m_cardType.name()));
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        auto background = std::make_shared<platform::ImageView>(platform::Rect{});
        background->setImage(platform::Image::named("cellImage3"));
        cell->setBackgroundView(background);
    } else {
        label.setText("确认转账");
        label.setTextAlignment(platform::TextAlignment::Center);
        auto background = std::make_shared<platform::ImageView>(platform::Rect{});
        background->setImage(platform::Image::named("redbtn_1"));
        cell->setBackgroundView(background);
    }
    return cell;
}

double TransferRechargeViewController::heightForRowAtIndexPath(platform::TableView&,
                                                               platform::IndexPath indexPath) {
    switch (indexPath.section) {
    case 0:
        return 150;
    case 2:
        return 60;
    default:
        return 44;
    }
}

double TransferRechargeViewController::heightForHeaderInSection(platform::TableView&, int section) {
    // One gap per section, so the table must grow with the section count; the 70 sets the confirm
    // button apart. Sections outside 0 to 3 get 0.
    static constexpr double kHeights[] = {0, 20, 5, 70};
    return section >= 0 && section < 4 ? kHeights[section] : 0;
}

double TransferRechargeViewController::heightForFooterInSection(platform::TableView&, int section) {
    return section == 3 ? 50 : 0;
}

std::shared_ptr<platform::View>
TransferRechargeViewController::viewForHeaderInSection(platform::TableView&, int) {
    return emptyView();
}

std::shared_ptr<platform::View>
TransferRechargeViewController::viewForFooterInSection(platform::TableView&, int) {
    return emptyView();
}

void TransferRechargeViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                             platform::IndexPath indexPath) {
    // Removes the highlight at once, so the row does not stay selected behind the picker.
    tableView.deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section == 1) {
        auto picker = std::make_shared<PaymentTypeView>();
        // Name and account are handed over before the push, because showing the picker starts its
        // request and the reply reads both.
        picker->setCheckmark(CardJson::text(m_cardType.name()));
        picker->setCheckedAccount(m_cardType);
        picker->setPaymentTypeDelegate(this);
        if (auto* navigation = navigationController())
            navigation->pushViewController(std::move(picker), true);
    } else if (indexPath.section == 3) {
        confirm();
    }
}

// Also the handler of the navigation bar's button; without a navigation controller it does
// nothing.
void TransferRechargeViewController::barButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace oscava
