/*
 * Collects the old password and the new one twice, checks them on the spot and sends a single
 * change request. The reply is handled along two paths. The delegate callbacks only show text to
 * the user, while a sequel attached to the request updates the remembered password. That sequel
 * captures copies and no pointer to the screen, so the update does not need the screen to exist.
 */
#include "app/account/ResetPasswordViewController.h"

#include "PXLibrary/MD5HexDigest.h"
#include "PXLibrary/NetworkHeader.h"
#include "app/account/AccountStyle.h"
#include "app/account/LoginSession.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

ResetPasswordViewController::ResetPasswordViewController() = default;

ResetPasswordViewController::~ResetPasswordViewController() = default;

void ResetPasswordViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("重置密码");
    view()->addTapHandler([this] { tapBackgroundAction(); });
    // Three rows of 45 fill the height of 135, and starting at y 15 they put the fields at 15, 60
    // and 105. The table is added first so that the fields lie on top of it.
    view()->addSubview(m_rows.makeTable({0, 15, 320, 135}, "table", 45));
    m_oldPwd = AccountStyle::formField({15, 15, 290, 45}, "oldPwd", "请输入旧密码", true);
    m_newPwd = AccountStyle::formField({15, 60, 290, 45}, "newPwd", "请输入新密码", true);
    m_confirmPwd =
        AccountStyle::formField({15, 105, 290, 45}, "confirmPwd", "请再次输入新密码", true);
    for (const auto& field : {m_oldPwd, m_newPwd, m_confirmPwd})
        view()->addSubview(field);
    m_submitBtn = AccountStyle::formButton({10, 170, 300, 44}, "submitBtn", "确定", "loginBtn.png");
    m_submitBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { resetAction(); });
    view()->addSubview(m_submitBtn);
}

void ResetPasswordViewController::tapBackgroundAction() {
    for (const auto& field : {m_oldPwd, m_newPwd, m_confirmPwd})
        field->resignFirstResponder();
}

// The first check that fails shows its alert and ends the attempt, so at most one alert appears
// per touch.
void ResetPasswordViewController::resetAction() {
    tapBackgroundAction();
    const auto oldPassword = m_oldPwd->text();
    const auto newPassword = m_newPwd->text();
    if (oldPassword.empty()) {
        Dialog::alert("请输入旧密码");
        return;
    }
    if (newPassword.empty()) {
        Dialog::alert("请输入新密码");
        return;
    }
    if (newPassword != m_confirmPwd->text()) {
        Dialog::alert("请输入一致的新密码");
        return;
    }
    const auto user = gSetting().loginUser();
    if (!user)
        return;
    // The request carries digests, but the sequel below keeps the new password as typed, because
    // that is what gets remembered. An equality test on the typed texts has already passed here.
    const auto header =
        gNetworkManager().resetPassword(user->userId(), encryptedMd5String(oldPassword),
                                        encryptedMd5String(newPassword), user->account(), this);
    // Without a request there is nothing to attach the sequel to, and the remembered password
    // stays as it is.
    if (!header)
        return;
    // The next automatic and campus-card sign-ins use the new password
    header->setSequel(
        [account = user->account(), newPassword,
         remembered = LoginSession::rememberedAccount()](const NetworkHeader&, bool accepted) {
            // A refused change must leave the remembered password alone. The remembered account
            // was read when the request was sent, not when it was answered.
            if (accepted)
                LoginSession::replacePassword(account, newPassword, remembered);
        });
}

// The text to show is read from the preferences under the reply parser's key, not from the header.
void ResetPasswordViewController::networkFinished(const std::shared_ptr<NetworkHeader>&) {
    Dialog::simpleToast(
        platform::Preferences::standard().stringForKey(ReplyParser::kResetPwdMsg).value_or(""));
}

// Stays silent when there is no header or its text is missing or empty.
void ResetPasswordViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (const auto* text = header ? header->dataText() : nullptr; text && !text->empty())
        Dialog::simpleToast(*text);
}
