/*
 * Builds a one-password form whose texts, path and tag come from the style, and posts it to the
 * card server. A tap goes through bnClicked, which stops on an empty password, to startDownLoad;
 * the reply arrives in downLoadComplete. The account is read from the stored values both for the
 * label and again for the request, so the user types only the password.
 */
#include "Oscava/services/CardLossViewController.h"

#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/net/CardWrites.h"
#include "Oscava/entry/CellParts.h"
#include "Oscava/entry/Nav.h"
#include "platform/WhileAlive.h"

namespace oscava {
namespace {
constexpr double kPanelWidth = 292;
constexpr double kPanelHeight = 200;
} // namespace

CardLossViewController::CardLossViewController(CardLossStyle style) : m_style(std::move(style)) {}

void CardLossViewController::viewDidLoad() {
    buildScreen(m_style.titleImage);
    auto& root = *view();
    const auto bounds = root.bounds();
    if (!m_style.titleLabel.empty())
        root.addSubview(Nav::titleLabel(m_style.titleLabel, bounds.width));

    // Centred across the screen: with a width of 320 the left edge is (320 - 292) / 2 = 14.
    m_mView = std::make_shared<platform::View>(
        platform::Rect{(bounds.width - kPanelWidth) / 2, 84, kPanelWidth, kPanelHeight});
    m_mView->setName("mView");
    auto top = CellParts::picture(*m_mView, {0, 0, kPanelWidth, 43.5}, "formbj_top");
    const auto account = CardServer::stored(CardServer::kAccountKey);
    CellParts::label(*top, {10, 5, kPanelWidth, 30}, 18)->setText("  校园卡号: " + account);
    auto middle =
        CellParts::picture(*m_mView, {0, 42, kPanelWidth, kPanelHeight - 43.5}, "formbj_repeaty");
    // The password field and the button are children of this picture, so it has to take touches
    // for them to get any.
    middle->setUserInteractionEnabled(true);
    CellParts::label(*middle, {10, 10, kPanelWidth, 30}, 18)->setText(m_style.caption);
    m_passTextfield =
        passwordField({16.5, 46, kPanelWidth - 33, 39}, "请输入校园卡查询密码", "passTextfield");
    middle->addSubview(m_passTextfield);
    middle->addSubview(redButton({16.5, 100, kPanelWidth - 33, 40}, m_style.buttonTitle,
                                 platform::whileAlive(this, &CardLossViewController::bnClicked)));
    CellParts::picture(*m_mView, {0, 198, kPanelWidth, 7}, "formbj_bottom");
    root.addSubview(m_mView);
}

void CardLossViewController::textFieldDidBeginEditing(platform::TextField& textField) {
    textField.setBackground(platform::Image::named("inputhover"));
}

void CardLossViewController::bnClicked() {
    if (m_passTextfield->text().empty()) {
        alert("亲,输入不能为空", "确定");
        return;
    }
    startDownLoad();
}

// Does not look at the password itself; the check for an empty one is in bnClicked.
void CardLossViewController::startDownLoad() {
    send(m_style.path,
         {CardServer::storedField("account", CardServer::kAccountKey),
          platform::FormField::text("password", m_passTextfield->text()), CardServer::tokenField()},
         m_style.tag);
}

void CardLossViewController::downLoadComplete(HttpDownLoadData& client) {
    endWait();
    const auto reply = CardJson::parse(client.mData());
    const auto& message = CardJson::member(reply, "msg");
    // The type test must come first, because get_ref throws when the value is not a string. A
    // missing or empty message shows no alert.
    if (message.is_string() && !message.get_ref<const std::string&>().empty())
        alert(message.get<std::string>(), "确定");
    emptyPasswords();
}

std::vector<platform::TextField*> CardLossViewController::passwordFields() const {
    return {m_passTextfield.get()};
}

std::string CardLossViewController::failureText() const {
    // The result of find is used without a null check, so the style's path must have a row in
    // CardWrites.
    return CardWrites::find(m_style.path)->failure;
}

} // namespace oscava
