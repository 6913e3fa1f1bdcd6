#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oscava/entry/CardFormViewController.h"
#include "Oscava/entry/RetryImage.h"
#include "Oscava/entry/Spinner.h"
#include "Oscava/records/CommonTypeModel.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace oscava {

// The network fee "交网费": loads the fee types, builds the form card (with a type chooser when
// there is more than one type), and after the confirmation and the checks asks the card server
// whether the account exists before it posts the payment. The password is emptied after every
// outcome, the account too after a payment's reply or failure.
class NetFareViewController final : public CardFormViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public SignedInScreen {
public:
    static constexpr int kTypesTag = 20;
    static constexpr int kExistsTag = 21;
    static constexpr int kPayTag = 19;

    // 0 loads the types; any other value sends the payment.
    void startDownLoad(int tag);
    void isExists();
    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;
    // Builds the form, with the type chooser when withChooser.
    void toGenerateTheUIInterface(bool withChooser);
    void buttonTypeClick();
    // The confirmation alert.
    void buttonClicked();
    void tapPress();

    void textFieldDidBeginEditing(platform::TextField& textField) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    const std::vector<CommonTypeModel>& dataArray() const { return m_dataArray; }
    const std::optional<CommonTypeModel>& typeItem() const { return m_typeItem; }
    const std::shared_ptr<platform::Button>& typeButton() const { return m_typeButton; }

protected:
    void viewDidLoad() override;
    std::vector<platform::TextField*> passwordFields() const override;
    std::string failureText() const override;

private:
    // What the confirmation showed: the check and the payment send exactly this, whatever the
    // fields hold later.
    struct Payment {
        std::string account;
        std::string amount;
        std::string pwd;
        std::optional<CommonTypeModel> type;
    };

    // After the confirmation: refuses empty or bad input, else checks the account.
    void confirmed(const Payment& payment);
    void typesFailed();
    std::shared_ptr<platform::TextField> inputField(const platform::Rect& frame,
                                                    const std::string& placeholder,
                                                    const std::string& icon,
                                                    const std::string& name);

    std::shared_ptr<platform::Button> m_typeButton;
    RetryImage m_faildImage;
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_card;
    std::shared_ptr<platform::TextField> m_idTextfield;
    std::shared_ptr<platform::TableView> m_typeTableView;
    std::shared_ptr<platform::TextField> m_moneyTextfield;
    std::shared_ptr<platform::TextField> m_passTextfield;
    std::vector<CommonTypeModel> m_dataArray;
    Spinner m_aiv;
    bool m_mIsSelectRow = true;
    std::optional<CommonTypeModel> m_typeItem;
    std::optional<Payment> m_payment; // the confirmed one, from the check to the payment's end
};

} // namespace oscava
