#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Oscava/entry/CardFormViewController.h"
#include "PXLibrary/SignedInScreen.h"

namespace oscava {

// The texts and request that tell the loss form and its cancelling apart.
struct CardLossStyle {
    std::string titleImage{};
    std::string titleLabel{};
    std::string caption{};
    std::string buttonTitle{};
    std::string path{};
    int tag = 0; // its path is a row of CardWrites, which holds its failure text
};

// A form of the card number, the card's query password and one button that sends them.
class CardLossViewController : public CardFormViewController, public SignedInScreen {
public:
    // The button: an empty password is refused, else the request goes.
    void bnClicked();
    void startDownLoad();

    void downLoadComplete(HttpDownLoadData& client) override;
    void textFieldDidBeginEditing(platform::TextField& textField) override;

    const std::shared_ptr<platform::View>& mView() const { return m_mView; }
    const std::shared_ptr<platform::TextField>& passTextfield() const { return m_passTextfield; }

protected:
    explicit CardLossViewController(CardLossStyle style);
    void viewDidLoad() override;
    std::vector<platform::TextField*> passwordFields() const override;
    std::string failureText() const override;

private:
    CardLossStyle m_style;
    std::shared_ptr<platform::View> m_mView;
    std::shared_ptr<platform::TextField> m_passTextfield;
};

} // namespace oscava
