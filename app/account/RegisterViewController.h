#pragma once

#include "app/base/QZBaseViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class StringPickerSheet;
class TextField;
class View;
} // namespace platform

// Registration ("注册"): account, password, full name, year of entry and the agreement. A new
// account signs out whoever was signed in when it was sent (not one who signed in since), is
// remembered for the sign-in form, and the screen returns to the user centre.
class RegisterViewController final : public QZBaseViewController {
public:
    RegisterViewController();
    ~RegisterViewController() override;

    void doRegister();
    void selectYear();
    void doAgree();
    // Opens the user privacy agreement in the web page screen.
    void privacyAction();
    void hiddenKeybord();
    void startYearWasSelected(int selectedIndex, platform::View* element);
    void getYear();

    const std::vector<std::string>& yearArr() const { return m_yearArr; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::TextField> m_accountTF;
    std::shared_ptr<platform::TextField> m_pwdTF;
    std::shared_ptr<platform::TextField> m_userNameTF;
    std::shared_ptr<platform::Button> m_startYearBtn;
    std::shared_ptr<platform::Button> m_agreeBtn;
    std::shared_ptr<platform::Button> m_registerBtn;
    std::shared_ptr<platform::ImageView> m_bgImgView1;
    std::shared_ptr<platform::ImageView> m_bgImgView2;
    std::vector<std::string> m_yearArr;
    std::shared_ptr<platform::StringPickerSheet> m_actionSheetPicker;
};
