#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/account/FormTableSource.h"
#include "app/base/QZBaseViewController.h"

#include <memory>

namespace platform {
class Button;
class TextField;
} // namespace platform

// The user centre's password change ("重置密码"): both passwords travel as digests; the user
// stays signed in, and a remembered password becomes the new one, also when the change answers
// after the screen has gone.
class ResetPasswordViewController final : public QZBaseViewController, public SignedInScreen {
public:
    ResetPasswordViewController();
    ~ResetPasswordViewController() override;

    void resetAction();
    void tapBackgroundAction();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    FormTableSource m_rows{{{3, 0}}};
    std::shared_ptr<platform::TextField> m_oldPwd;
    std::shared_ptr<platform::TextField> m_newPwd;
    std::shared_ptr<platform::TextField> m_confirmPwd;
    std::shared_ptr<platform::Button> m_submitBtn;
};
