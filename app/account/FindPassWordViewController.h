#pragma once

#include "app/base/CVBaseViewController.h"
#include "app/account/FormTableSource.h"

#include <memory>

namespace platform {
class Button;
class Label;
class TextField;
class View;
} // namespace platform

// Password recovery ("找回密码"): first an authentication code for the e-ID number, then a new
// password with that code. The new password leaves the device only as its digest.
class FindPassWordViewController final : public CVBaseViewController {
public:
    FindPassWordViewController();
    ~FindPassWordViewController() override;

    void getCodeAction();
    void submitAction();
    void hideKeybordAction();
    void backAction();
    void reloadNewPassword();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    void buildGetCodeView();
    void buildNewPasswordView();

    FormTableSource m_idRows{{{1, 10}}};
    FormTableSource m_resetRows{{{1, 10}, {2, 40}}};

    std::shared_ptr<platform::View> m_getCodeView;
    std::shared_ptr<platform::TextField> m_IDNumberTextField;
    std::shared_ptr<platform::Button> m_getCodeButton;
    std::shared_ptr<platform::View> m_newPasswordView;
    std::shared_ptr<platform::TextField> m_idNumber;
    std::shared_ptr<platform::Label> m_bandTelLabel;
    std::shared_ptr<platform::TextField> m_codeTextField;
    std::shared_ptr<platform::TextField> m_newPassword;
    std::shared_ptr<platform::Button> m_submitButton;
};
