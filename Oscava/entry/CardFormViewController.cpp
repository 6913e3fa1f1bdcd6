/*
 * Carries a card form from request to outcome: send blocks the screen and posts, and the failure
 * callback unblocks it, tells the user and empties the passwords. Derived forms supply the
 * password fields and the failure text. Success is not handled here, so a derived form has to call
 * endWait itself when its reply arrives, and emptyPasswords as well. The client, the wait
 * indicator and the banner are shared by all requests of one form.
 */
#include "Oscava/entry/CardFormViewController.h"

#include "Oscava/entry/Nav.h"
#include "Oscava/entry/OutcomeUnknownAlert.h"
#include "Oscava/entry/Types.h"
#include "Oscava/net/CardServer.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace oscava {
namespace {
constexpr double kBannerSeconds = 3;
} // namespace

void CardFormViewController::buildScreen(const std::string& titleImage) {
    auto& root = *view();
    const auto bounds = root.bounds();
    Nav::background(root);
    root.addSubview(
        Nav::initWith2(titleImage, bounds.width,
                       platform::whileAlive(this, &CardFormViewController::barButtonItemClicked)));
}

std::shared_ptr<platform::TextField>
CardFormViewController::passwordField(const platform::Rect& frame, const std::string& placeholder,
                                      const std::string& name) {
    auto field = std::make_shared<platform::TextField>(frame);
    field->setName(name);
    field->setBorderStyle(platform::TextBorderStyle::None);
    field->setBackground(platform::Image::named("input"));
    field->setPlaceholder(placeholder);
    field->setClearButtonMode(platform::TextFieldViewMode::Always);
    // Hides the typed digits.
    field->setSecureTextEntry(true);
    field->setKeyboardType(platform::KeyboardType::NumberPad);
    auto icon = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 30, 30});
    icon->setImage(platform::Image::named("form_ico_ps"));
    field->setLeftView(icon);
    // The icon is the field's left view, so this mode is what keeps it visible both during and
    // outside editing.
    field->setLeftViewMode(platform::TextFieldViewMode::Always);
    // Routes the return key of this field to textFieldShouldReturn.
    field->setDelegate(this);
    return field;
}

std::shared_ptr<platform::View> CardFormViewController::redButton(const platform::Rect& frame,
                                                                  const std::string& title,
                                                                  std::function<void()> action) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setBackgroundImage(platform::Image::named("redbtn_1"));
    button->setBackgroundImage(platform::Image::named("redbtn_1@2x"), platform::StateHighlighted);
    button->setTitle(title);
    button->setTitleColor(platform::Color::whiteColor());
    button->setTitleFont(platform::Font::fontWithName("Futura-Medium", 25));
    button->addAction(platform::ControlEvent::TouchUpInside, std::move(action));
    return button;
}

bool CardFormViewController::textFieldShouldReturn(platform::TextField& textField) {
    textField.setBackground(platform::Image::named("input"));
    textField.resignFirstResponder();
    return true;
}

void CardFormViewController::send(const std::string& path, const CardForm& form, int tag,
                                  const std::string& waitText) {
    // The wait goes up before the post, so the form can't be touched while the request is being
    // sent.
    m_wait.show(*view(), waitText);
    post(path, form, tag);
}

void CardFormViewController::post(const std::string& path, const CardForm& form, int tag) {
    // The client is created and given its delegate once, then reused by later posts.
    if (!m_hd) {
        m_hd = std::make_unique<HttpDownLoadData>();
        m_hd->setDelegate(this);
    }
    m_hd->downLoadDataWithUrl(CardServer::url(path), form, tag);
}

void CardFormViewController::endWait() {
    m_wait.hide();
}

void CardFormViewController::emptyPasswords() {
    // The pointers are used without a null check, so passwordFields must return only fields that
    // exist, which means the screen has to be built before a request is sent.
    for (auto* field : passwordFields())
        field->setText("");
}

void CardFormViewController::alert(const std::string& message, const std::string& button) {
    std::make_shared<platform::AlertView>("提示", message, nullptr, button)->show();
}

void CardFormViewController::downLoadFaild(HttpDownLoadData& client) {
    // Comes first because both branches below need the screen to take touches again.
    endWait();
    if (const auto* write = client.outcomeUnknown()) {
        // It may have been done: no failure text
        OutcomeUnknownAlert::show(*write);
        // This branch returns early, so it has to empty the fields itself.
        emptyPasswords();
        return;
    }
    auto& root = *view();
    // The banner is built on the first failure and reused, so failureText is read once and later
    // failures show that same text.
    if (!m_typeLabel) {
        const auto bounds = root.bounds();
        m_typeLabel = Types::initWithFaildLabel(failureText(), bounds.width, bounds.height);
        root.addSubview(m_typeLabel);
    }
    // Views added since the last failure may lie above the banner, and the last fade left it
    // hidden, so order, visibility and alpha are restored before the new fade.
    root.bringSubviewToFront(m_typeLabel.get());
    m_typeLabel->setHidden(false);
    m_typeLabel->setAlpha(1);
    // The animation holds the label weakly, so blocks that run after the screen is gone do nothing
    // and don't keep the label alive.
    std::weak_ptr<platform::Label> weak = m_typeLabel;
    platform::View::animate(
        kBannerSeconds,
        [weak] {
            if (auto label = weak.lock())
                label->setAlpha(0);
        },
        [weak](bool) {
            if (auto label = weak.lock()) {
                // Once faded, the label is hidden and its alpha put back to 1, ready for the next
                // failure.
                label->setHidden(true);
                label->setAlpha(1);
            }
        });
    emptyPasswords();
}

void CardFormViewController::barButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace oscava
