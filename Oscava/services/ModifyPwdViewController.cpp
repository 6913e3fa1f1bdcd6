/*
 * Shows a form for the old password and the new one typed twice, and posts the change to the card
 * server. Length is limited while the user types, but digits and equality are tested only when the
 * button is tapped, in bnClicked, which then calls startDownLoad. downLoadComplete ends the wait,
 * shows the reply's message and empties the fields. The loops over the fields go through
 * passwordFields(), so a new field has to be added there too.
 */
#include "Oscava/services/ModifyPwdViewController.h"

#include <algorithm>

#include "Oscava/entry/CellParts.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/net/CardWrites.h"
#include "platform/WhileAlive.h"

namespace oscava {
namespace {

constexpr std::size_t kPasswordLength = 6;
constexpr const char* kButton = "确 定";
constexpr const char* kPath = "/Api/Card/ChangeQueryPwd";

} // namespace

void ModifyPwdViewController::viewDidLoad() {
    buildScreen("topbartext_mmxg");
    auto& root = *view();
    const auto bounds = root.bounds();
    m_scrollView = std::make_shared<platform::ScrollView>(
        platform::Rect{0, 44, bounds.width, bounds.height - 44});
    m_scrollView->setName("scrollView");
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setAutoresizingMask(platform::FlexibleHeight);

    // The panel keeps 10 points free on both sides, and its fields 16.5 more: a screen 320 wide
    // gives a panel of 300 and fields of 267.
    const double width = bounds.width - 20;
    auto panel = CellParts::picture(*m_scrollView, {10, 20, width, 290}, "loginform_bj");
    panel->setUserInteractionEnabled(true);
    auto top = CellParts::picture(*panel, {0, 0, width, 43.5}, "formbj_top");
    const auto sno = CardServer::stored(CardServer::kSnoKey);
    CellParts::label(*top, {10, 5, width, 30}, 18)->setText("  学工号: " + sno);
    m_passTextfield =
        passwordField({16.5, 60, width - 33, 39}, "请输入校园卡查询密码", "passTextfield");
    m_newPassTextfield =
        passwordField({16.5, 110, width - 33, 39}, "新密码只能是数字", "newPassTextfield");
    m_sureNewPassTextfield =
        passwordField({16.5, 160, width - 33, 39}, "新密码只能是6位数", "sureNewPassTextfield");
    // This has to follow all three assignments above, as passwordFields() returns null pointers
    // for fields not yet made.
    for (auto* field : passwordFields())
        panel->addSubview(field->shared_from_this());
    panel->addSubview(redButton({16.5, 220, width - 33, 39}, kButton,
                                platform::whileAlive(this, &ModifyPwdViewController::bnClicked)));
    // Above the background, below the top bar.
    root.insertSubview(m_scrollView, 1);
}

// True when some character is not an ASCII digit, the reverse of what the name suggests: "1234a6"
// gives true, "123456" and an empty text give false.
bool ModifyPwdViewController::toDetermineWetherTheDigital(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; });
}

// Caps a field at six characters. A change that leaves fewer is let through; otherwise the text is
// set here and false keeps the edit from being applied a second time. Typing 6 after "12345" sets
// "123456", and pasting "12345678" into an empty field keeps "123456".
bool ModifyPwdViewController::shouldChangeCharactersInRange(platform::TextField& textField,
                                                            platform::TextRange range,
                                                            const std::string& replacementString) {
    const auto changed = platform::replaceCharacters(textField.text(), range, replacementString);
    if (platform::characterCount(changed) < kPasswordLength)
        return true;
    textField.setText(platform::prefixCharacters(changed, kPasswordLength));
    return false;
}

void ModifyPwdViewController::textFieldDidBeginEditing(platform::TextField& textField) {
    // Resets the other fields as well, so only the one being edited has the highlighted
    // background.
    for (auto* field : passwordFields())
        field->setBackground(platform::Image::named(field == &textField ? "inputhover" : "input"));
}

// The tests run in order and the first that fails gives the only alert. Equality comes before
// format, so "12345" typed twice reaches the six-digit message, while "123456" and "123457" stop
// at the mismatch.
void ModifyPwdViewController::bnClicked() {
    const auto old = m_passTextfield->text();
    const auto fresh = m_newPassTextfield->text();
    const auto sure = m_sureNewPassTextfield->text();
    if (old.empty() || fresh.empty() || sure.empty())
        alert("亲,输入不能为空", kButton);
    else if (fresh != sure)
        alert("新密码两次输入不正确", kButton);
    else if (sure.size() != kPasswordLength || toDetermineWetherTheDigital(sure))
        alert("密码只能是6位数字", kButton);
    else
        startDownLoad();
}

// Either new field would do for newPwd, since bnClicked has found them equal; a caller that skips
// bnClicked skips its checks too.
void ModifyPwdViewController::startDownLoad() {
    send(kPath,
         {CardServer::storedField("account", CardServer::kAccountKey),
          platform::FormField::text("newPwd", m_sureNewPassTextfield->text()),
          platform::FormField::text("oldPwd", m_passTextfield->text()), CardServer::tokenField()},
         3);
}

void ModifyPwdViewController::downLoadComplete(HttpDownLoadData& client) {
    endWait();
    const auto& bytes = client.mData();
    const auto reply = CardJson::parse(bytes);
    // The JSON null says nothing; anything else, an empty body too, shows its message (none
    // when it has none).
    if (!reply.is_null() || !nlohmann::json::accept(bytes)) {
        const auto& message = CardJson::member(reply, "msg");
        alert(message.is_string() ? message.get<std::string>() : std::string(), kButton);
    }
    // Runs for every reply, a refusal included, so another try starts from typing the passwords
    // again.
    emptyPasswords();
}

std::vector<platform::TextField*> ModifyPwdViewController::passwordFields() const {
    return {m_passTextfield.get(), m_newPassTextfield.get(), m_sureNewPassTextfield.get()};
}

std::string ModifyPwdViewController::failureText() const {
    return CardWrites::find(kPath)->failure;
}

} // namespace oscava
