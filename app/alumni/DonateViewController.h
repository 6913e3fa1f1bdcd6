#pragma once

#include "app/base/QZBaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class KeyboardDoneBar;
class PayOrder;

namespace platform {
class Button;
class View;
} // namespace platform

// The donation form ("岚川医科大学教育发展基金会"): an amount and, unless the gift is anonymous,
// name, telephone and class; asks the main service for an order, signs it and pays it through
// the payment service. Also pays again an unpaid order of the donation records.
class DonateViewController final : public QZBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::TextFieldDelegate {
public:
    static constexpr const char* kWaitPay = "waitPay";
    static constexpr const char* kRefresh = "REFRESH";
    static constexpr const char* kScheme = "tevoAliPay";

    DonateViewController();
    ~DonateViewController() override;

    bool isAnonymous() const { return m_isAnonymous; }
    void anonymous();
    void confirm();
    // Builds, signs and submits the payment of order; flag kWaitPay for an unpaid one.
    void payAction(const std::shared_ptr<PayOrder>& order, const std::optional<std::string>& flag);
    void showSuccessToast(const std::string& name, const std::string& time);
    void myDonate();
    void dismissKeyBoard();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView,
                                                           int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    bool shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange range,
                                       const std::string& replacementString) override;
    void textFieldDidBeginEditing(platform::TextField& textField) override;
    void textFieldDidEndEditing(platform::TextField& textField) override;

protected:
    void viewDidLoad() override;

private:
    bool isConfirmRow(platform::IndexPath indexPath) const;
    std::shared_ptr<platform::TextField>& fieldAt(platform::IndexPath indexPath);
    void paymentFinished(const nlohmann::json& result, const std::string& donorLine, bool waitPay);
    // The screen the pop-up shows over: this one when on screen, else the window's root.
    platform::ViewController& popupHost();

    bool m_isAnonymous = false;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::Button> m_anonymousBtn;
    std::shared_ptr<platform::View> m_anonymousHeader;
    std::shared_ptr<platform::TextField> m_amountTF;
    std::shared_ptr<platform::TextField> m_nameTF;
    std::shared_ptr<platform::TextField> m_telTF;
    std::shared_ptr<platform::TextField> m_classesTF;
    std::unique_ptr<KeyboardDoneBar> m_doneBar;
};
