/*
 * Checks a password change against the password kept in the keychain, sends it, and on acceptance
 * ends the session. doReset validates and sends; the request's sequel then calls signOutChanged,
 * which works only from values captured at sending. The delegate callbacks handle what is visible,
 * the toasts and the return to the root screen. After the sign-out a short timer opens the sign-in
 * step.
 */
#include "app/account/ResetPwdViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "app/account/AccountKeys.h"
#include "app/account/AccountStyle.h"
#include "app/account/LoginSession.h"
#include "app/api/CVNetworkManager.h"
#include "app/shell/SignInPrompt.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/Keychain.h"
#include "platform/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

#include <optional>
#include <utility>

namespace {

// Inclusive and counted in UTF-16 units: a new password of 6 units passes, one of 5 is refused.
constexpr std::size_t kMinimumLength = 6;
// From the sign-out to the user centre.
constexpr double kLoginDelaySeconds = 0.2;

} // namespace

ResetPwdViewController::ResetPwdViewController() = default;

ResetPwdViewController::~ResetPwdViewController() = default;

void ResetPwdViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("修改密码");
    view()->addTapHandler([this] { hiddenKeybord(); });
    const std::pair<const char*, const char*> fields[] = {{"oldPwdTF", "请输入原密码"},
                                                          {"newPwdTF", "请输入新密码"},
                                                          {"againTF", "请再次输入新密码"}};
    const char* backgrounds[] = {"imageV", "imageVN", "imageVS"};
    // These arrays hold the addresses of the members, so the loop creates each object and stores
    // it in its member in one go. The four arrays must keep the same order, since one index links
    // a name, a prompt, a background and a field.
    std::shared_ptr<platform::TextField>* textFields[] = {&m_oldPwdTF, &m_newPwdTF, &m_againTF};
    std::shared_ptr<platform::ImageView>* images[] = {&m_imageV, &m_imageVN, &m_imageVS};
    // The rows land at y 20, 76 and 132. After the loop y is 188, which puts the button at 198.
    double y = 20;
    for (std::size_t i = 0; i < 3; ++i) {
        auto& image = *images[i];
        image = std::make_shared<platform::ImageView>(platform::Rect{10, y, 300, 44});
        image->setName(backgrounds[i]);
        image->setImage(AccountStyle::stretched("textFiled.png", {0, 5, 0, 5}));
        view()->addSubview(image);
        auto& field = *textFields[i];
        field = AccountStyle::formField({18, y, 284, 44}, fields[i].first, fields[i].second, true);
        // Makes the return key reach textFieldShouldReturn, which closes the keyboard.
        field->setDelegate(this);
        view()->addSubview(field);
        y += 56;
    }
    m_resetBtn =
        AccountStyle::formButton({10, y + 10, 300, 44}, "resetBtn", "确定", "loginBtn.png");
    m_resetBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { doReset(); });
    view()->addSubview(m_resetBtn);
    m_oldPwdTF->becomeFirstResponder();
}

void ResetPwdViewController::doReset() {
    const auto oldPassword = m_oldPwdTF->text();
    const auto newPassword = m_newPwdTF->text();
    const auto again = m_againTF->text();
    // The keychain is read only when an old password was typed. Otherwise this stays empty, and
    // the first check below stops the attempt before the mismatch message can apply.
    std::optional<std::string> remembered;
    if (!PXUtil::isEmptyString(oldPassword))
        remembered = platform::Keychain::shared().read(AccountKeys::kUserPwd);

    // All conditions are evaluated while the array is built; their order decides which message
    // wins. With a correct old password, "abc12" as the new one and nothing repeated, the last
    // three checks fail and the user sees the length message. The test of remembered must come
    // before its dereference.
    const std::pair<bool, const char*> checks[] = {
        {PXUtil::isEmptyString(oldPassword), "请输入原密码~"},
        {!remembered || *remembered != oldPassword, "原密码验证失败，请核实后重试！"},
        {PXUtil::isEmptyString(newPassword), "请输入新密码~"},
        {PXUtil::utf16Length(newPassword) < kMinimumLength, "新密码长度不得小于6位"},
        {PXUtil::isEmptyString(again), "请再次输入新密码~"},
        {newPassword != again, "两次输入密码不一致，请重试！"},
    };
    for (const auto& [failed, toast] : checks) {
        if (failed) {
            Dialog::simpleToast(toast);
            return;
        }
    }
    const auto user = gSetting().loginUser();
    if (!user)
        return;
    // Unlike the digests of the other password screen, the texts go to the request manager
    // unhashed.
    const auto header = gNetworkManager().resetPassword(user->userId(), oldPassword, newPassword,
                                                        user->account(), this);
    // The user id and the remembered account are copied now, because both may have changed by the
    // time the answer arrives. Calling a static method keeps the screen out of the capture.
    if (header)
        header->setSequel([userId = user->userId(), remembered = LoginSession::rememberedAccount()](
                              const NetworkHeader&, bool accepted) {
            if (accepted)
                signOutChanged(userId, remembered);
        });
}

void ResetPwdViewController::signOutChanged(const std::string& userId,
                                            const std::optional<std::string>& remembered) {
    // The remembered password was the old one, unless another was remembered since
    if (LoginSession::rememberedAccount() == remembered)
        LoginSession::forgetPassword();
    // A user who has left meanwhile is not there to sign out, nor one who came after
    const auto user = gSetting().loginUser();
    // The comparison is by user id, so the session is ended only if it still belongs to the user
    // whose password changed.
    if (!user || user->userId() != userId)
        return;
    LoginSession::shared().signOut();
    // The timer has to outlive this function, and no object is at hand to own it. Its own callback
    // therefore holds the shared holder, which keeps the timer alive until the holder is reset.
    auto timer = std::make_shared<std::unique_ptr<platform::Timer>>();
    *timer = platform::Timer::scheduled(kLoginDelaySeconds, false, [timer] {
        SignInPrompt::loginAction();
        // Resetting directly would destroy the timer while its callback is still running. The
        // posted task does it afterwards and also breaks the cycle of holder, timer and callback.
        platform::RunLoop::post([timer] { timer->reset(); });
    });
}

void ResetPwdViewController::hiddenKeybord() {
    AccountStyle::endEditing();
}

bool ResetPwdViewController::textFieldShouldReturn(platform::TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

// Only the visible part of a success is done here; the sign-out belongs to the sequel set in
// doReset.
void ResetPwdViewController::networkFinished(const std::shared_ptr<NetworkHeader>&) {
    Dialog::simpleToast("修改密码成功，请重新登录！");
    if (auto* nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

// A missing header still counts as a failure and shows the toast; only an unknown outcome is left
// without one.
void ResetPwdViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // It may have been carried out: the request manager says so
    if (header && header->outcomeUnknown())
        return;
    Dialog::simpleToast("修改密码失败！");
}
