/*
 * Runs password recovery as two steps on one screen. getCodeAction() asks for a code and stores
 * the number in the preferences; the successful reply removes the first view, and
 * networkFinished() reveals the second and fills it through reloadNewPassword(). submitAction()
 * then sends the stored number, the code and the digest of the new password. Both views exist from
 * viewDidLoad() on, so the reply only has to switch between them.
 */
#include "app/account/FindPassWordViewController.h"

#include "PXLibrary/MD5HexDigest.h"
#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "app/api/ReplyParser.h"
#include "app/account/AccountStyle.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace {

// Preferences key that carries the number from the first step to the second.
constexpr const char* kUserNumber = "userNumber";

platform::Preferences& store() {
    return platform::Preferences::standard();
}

void toastData(const std::shared_ptr<NetworkHeader>& header) {
    // A missing reply, a reply without text and an empty text all show nothing.
    if (const auto* text = header ? header->dataText() : nullptr; text && !text->empty())
        Dialog::simpleToast(*text);
}

} // namespace

FindPassWordViewController::FindPassWordViewController() = default;

FindPassWordViewController::~FindPassWordViewController() = default;

void FindPassWordViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    setTitle("找回密码");
    view()->setBackgroundColor(platform::Color(0.941, 0.945, 0.949, 1));
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    view()->addTapHandler([this] { hideKeybordAction(); });
    buildGetCodeView();
    buildNewPasswordView();
    // Both views start at the same origin, so the second stays hidden until the code request
    // succeeds.
    m_newPasswordView->setHidden(true);
    // The field is hidden on its own as well, so networkFinished() has to show both the view and
    // the field.
    m_newPassword->setHidden(true);
}

void FindPassWordViewController::buildGetCodeView() {
    m_getCodeView = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 130});
    m_getCodeView->setName("getCodeView");
    // The table goes in first so that the field lies over it. Its header of 10 and row of 45 make
    // the height of 55, and the field at y 10 covers the row exactly.
    m_getCodeView->addSubview(m_idRows.makeTable({0, 0, 320, 55}, "IDTable", 45));
    m_IDNumberTextField = AccountStyle::formField({15, 10, 290, 45}, "IDNumberTextField",
                                                  "请输入电子身份证号", false);
    m_getCodeView->addSubview(m_IDNumberTextField);
    m_getCodeButton =
        AccountStyle::formButton({10, 70, 300, 44}, "getCodeButton", "获取验证码", "loginBtn.png");
    m_getCodeButton->addAction(platform::ControlEvent::TouchUpInside, [this] { getCodeAction(); });
    m_getCodeView->addSubview(m_getCodeButton);
    view()->addSubview(m_getCodeView);
}

void FindPassWordViewController::buildNewPasswordView() {
    m_newPasswordView = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 260});
    m_newPasswordView->setName("newPasswordView");
    // The frames below follow the table's sections: header 10 and row 45 put the number at 10 to
    // 55, the second header of 40 holds the label at 55 to 95, and its two rows hold the code at
    // 95 to 140 and the password at 140 to 185.
    m_newPasswordView->addSubview(m_resetRows.makeTable({0, 0, 320, 190}, "resetTable", 45));
    m_idNumber = AccountStyle::formField({15, 10, 290, 45}, "idNumber", "电子身份证号", false);
    // Display only: submitAction() takes the number from the preferences.
    m_idNumber->setEnabled(false);
    m_bandTelLabel = std::make_shared<platform::Label>(platform::Rect{15, 55, 290, 40});
    m_bandTelLabel->setName("bandTelLabel");
    m_bandTelLabel->setFont(platform::Font::systemFont(12));
    m_bandTelLabel->setTextColor(platform::Color::darkGrayColor());
    m_codeTextField =
        AccountStyle::formField({15, 95, 290, 45}, "codeTextField", "请输入验证码", false);
    m_newPassword =
        AccountStyle::formField({15, 140, 290, 45}, "newPassword", "请输入新密码", true);
    m_submitButton =
        AccountStyle::formButton({10, 205, 300, 44}, "submitButton", "提交", "loginBtn.png");
    m_submitButton->addAction(platform::ControlEvent::TouchUpInside, [this] { submitAction(); });
    m_newPasswordView->addSubview(m_idNumber);
    m_newPasswordView->addSubview(m_bandTelLabel);
    m_newPasswordView->addSubview(m_codeTextField);
    m_newPasswordView->addSubview(m_newPassword);
    m_newPasswordView->addSubview(m_submitButton);
    view()->addSubview(m_newPasswordView);
}

void FindPassWordViewController::backAction() {
    if (auto* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void FindPassWordViewController::getCodeAction() {
    const auto number = m_IDNumberTextField->text();
    if (number.empty()) {
        Dialog::alert("请输入您的电子身份证号");
        return;
    }
    m_IDNumberTextField->resignFirstResponder();
    gNetworkManager().getAuthCode(number, this);
    // reloadNewPassword() and submitAction() read the number back from here, not from the text
    // field.
    store().setString(kUserNumber, number);
    store().synchronize();
}

void FindPassWordViewController::reloadNewPassword() {
    m_idNumber->setText(store().stringForKey(kUserNumber).value_or(""));
    // The text comes from the preferences, not from the reply object; a missing entry leaves the
    // label empty.
    m_bandTelLabel->setText(store().stringForKey(ReplyParser::kAuthCodeMsg).value_or(""));
}

void FindPassWordViewController::submitAction() {
    m_codeTextField->resignFirstResponder();
    m_newPassword->resignFirstResponder();
    const auto code = m_codeTextField->text();
    const auto password = m_newPassword->text();
    // The code is checked before the password, so with both empty only the prompt for the code
    // appears.
    if (code.empty()) {
        Dialog::simpleToast("请输入验证码");
        return;
    }
    if (password.empty()) {
        Dialog::simpleToast("请输入新密码");
        return;
    }
    gNetworkManager().findPassWord(store().stringForKey(kUserNumber).value_or(""), code,
                                   encryptedMd5String(password), this);
}

void FindPassWordViewController::hideKeybordAction() {
    AccountStyle::endEditing();
}

void FindPassWordViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    // m_getCodeView doubles as the mark of the first step. Once it is reset, a further code reply,
    // for instance after two taps on the button, changes nothing and cannot overwrite the form.
    if (reqTypeOf(*header) == ReqType::AuthCode && m_getCodeView) {
        m_getCodeView->setHidden(true);
        m_getCodeView->removeFromSuperview();
        m_getCodeView.reset();
        m_newPasswordView->setHidden(false);
        m_newPassword->setHidden(false);
        reloadNewPassword();
    } else if (reqTypeOf(*header) == ReqType::FindPassword) {
        // The screen stays open after the message; the user leaves it with the back button.
        Dialog::simpleToast(store().stringForKey(ReplyParser::kFindPwdMsg).value_or(""));
    }
}

void FindPassWordViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // Failures of both requests end here. The form stays as it is, so the user can correct the
    // input and send again.
    toastData(header);
}
