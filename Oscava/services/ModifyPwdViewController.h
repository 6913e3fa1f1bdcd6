#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Oscava/entry/CardFormViewController.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/ScrollView.h"

namespace oscava {

// Changes the card's query password "修改查询密码": the old password and the new one twice, six
// digits.
class ModifyPwdViewController final : public CardFormViewController, public SignedInScreen {
public:
    // The button: the checks in order, then the request.
    void bnClicked();
    void startDownLoad();

    void downLoadComplete(HttpDownLoadData& client) override;
    void textFieldDidBeginEditing(platform::TextField& textField) override;
    // Keeps each field at six characters at most.
    bool shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange range,
                                       const std::string& replacementString) override;

    // True when text holds a character other than the digits 0 to 9.
    static bool toDetermineWetherTheDigital(std::string_view text);

    const std::shared_ptr<platform::TextField>& passTextfield() const { return m_passTextfield; }
    const std::shared_ptr<platform::TextField>& newPassTextfield() const {
        return m_newPassTextfield;
    }
    const std::shared_ptr<platform::TextField>& sureNewPassTextfield() const {
        return m_sureNewPassTextfield;
    }

protected:
    void viewDidLoad() override;
    std::vector<platform::TextField*> passwordFields() const override;
    std::string failureText() const override;

private:
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::TextField> m_passTextfield;
    std::shared_ptr<platform::TextField> m_newPassTextfield;
    std::shared_ptr<platform::TextField> m_sureNewPassTextfield;
};

} // namespace oscava
