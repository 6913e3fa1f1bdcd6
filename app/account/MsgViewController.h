#pragma once

#include "app/account/FormTableSource.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform

// The user centre, root of tab 1 ("用户中心"): the sign-in panel while nobody is signed in, the
// signed-in panel otherwise. Pushed with flag "1" by screens that need a signed-in user; such a
// screen closes itself after a successful sign-in.
class MsgViewController final : public QZCommonTableViewController,
                                public platform::TextFieldDelegate {
public:
    MsgViewController();
    ~MsgViewController() override;

    const std::optional<std::string>& flag() const { return m_flag; }
    void setFlag(const std::optional<std::string>& flag) { m_flag = flag; }
    // The account the sign-in panel shows when it appears (a user asked to sign in again);
    // empty for none.
    void setAccount(const std::string& account) { m_account = account; }

    void loginAction();
    void doRegister();
    void FindPassWord();
    void remenberActountAction();
    void autoLoginAction();
    void tapBackgroundAction();
    void logoutAction();
    void resetNumberAction();
    void resetPasswordAction();
    bool textFieldShouldReturn(platform::TextField& textField) override;

    void isAutoLogin();
    // The sign-in panel as every sign-out leaves it: the user's lines emptied, the account as it
    // was, the password field showing the remembered password or nothing.
    void clearLoginInfo();
    void reloadUserinfo();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildLoginPanel();
    void buildUserinfoPanel();
    void showSignedIn(bool signedIn);
    void setRememberLocked(bool locked);
    void push(std::shared_ptr<platform::ViewController> screen);
    bool pushedForSignIn() const { return m_flag == "1"; }

    std::optional<std::string> m_flag;
    std::string m_account;
    // Requests sent by a button tell a failure without a reply; the automatic sign-in and the
    // contacts fail silently.
    std::weak_ptr<NetworkHeader> m_handSignIn;
    std::weak_ptr<NetworkHeader> m_phoneUpdate;
    FormTableSource m_loginRows{{{2, 0}}};
    FormTableSource m_infoRows{{{3, 0}}};

    std::shared_ptr<platform::View> m_loginContainer;
    std::shared_ptr<platform::View> m_userinfoContainer;
    std::shared_ptr<platform::ImageView> m_bgView;
    std::shared_ptr<platform::ImageView> m_infoBgView;
    std::shared_ptr<platform::TextField> m_loginId;
    std::shared_ptr<platform::TextField> m_loginPwd;
    std::shared_ptr<platform::Button> m_rememberPWDBtn;
    std::shared_ptr<platform::Button> m_autoLoginBtn;
    std::shared_ptr<platform::Button> m_loginBtn;
    std::shared_ptr<platform::Button> m_registerBtn;
    std::shared_ptr<platform::Button> m_frogetPassWord;
    std::shared_ptr<platform::Button> m_loginOutBtn;
    std::shared_ptr<platform::Button> m_updateBtn;
    std::shared_ptr<platform::Label> m_name;
    std::shared_ptr<platform::Label> m_userId;
    std::shared_ptr<platform::Label> m_phoneNumber;
    platform::Observation m_signedOut;
};
