#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZBaseViewController.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The settings tab's password change ("修改密码"): the passwords as typed, checked against the
// remembered one; success signs the user out and opens the user centre, also when it answers
// after the screen has gone.
class ResetPwdViewController final : public QZBaseViewController,
                                     public platform::TextFieldDelegate,
                                     public SignedInScreen {
public:
    ResetPwdViewController();
    ~ResetPwdViewController() override;

    void doReset();
    void hiddenKeybord();
    bool textFieldShouldReturn(platform::TextField& textField) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    // What follows a password that userId changed while remembered was the remembered account:
    // the remembered password forgotten and, while that user is signed in, the sign-out and the
    // user centre.
    static void signOutChanged(const std::string& userId,
                               const std::optional<std::string>& remembered);

    std::shared_ptr<platform::TextField> m_oldPwdTF;
    std::shared_ptr<platform::TextField> m_newPwdTF;
    std::shared_ptr<platform::TextField> m_againTF;
    std::shared_ptr<platform::ImageView> m_imageV;
    std::shared_ptr<platform::ImageView> m_imageVN;
    std::shared_ptr<platform::ImageView> m_imageVS;
    std::shared_ptr<platform::Button> m_resetBtn;
};
