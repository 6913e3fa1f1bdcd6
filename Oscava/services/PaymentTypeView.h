#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oscava/entry/ViewController.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/records/EaccInfoModel.h"
#include "Oscava/services/PaymentTypeDelegate.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/TableView.h"

namespace oscava {

// The target-account picker "选择绑定卡": the campus card and the card holder's accounts, the
// chosen one ticked. A tap ticks an account and tells the delegate; the picker stays open.
class PaymentTypeView final : public ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public SignedInScreen {
public:
    PaymentTypeView();

    // The account request (tag 4).
    void startDownLoad(int tag);

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    const std::string& checkmark() const { return m_checkmark; }
    void setCheckmark(std::string name) { m_checkmark = std::move(name); }
    // The account the form holds: ticked itself when the accounts come, not another of its name.
    void setCheckedAccount(EaccInfoModel account) { m_checkedAccount = std::move(account); }
    void setPaymentTypeDelegate(PaymentTypeDelegate* delegate) { m_delegate = delegate; }
    const std::vector<EaccInfoModel>& paymentTypes() const { return m_paymentTypes; }
    // The ticked row: the checked account when the accounts came (else the first whose name is
    // checkmark), then the one tapped; two accounts of one name are two rows.
    std::optional<std::size_t> checkedRow() const { return m_checkedRow; }

    // The campus card as an account: name "校园卡", acctype "card".
    static EaccInfoModel campusCard();

protected:
    void viewDidLoad() override;

private:
    std::optional<std::size_t> checkedRowOf(const std::vector<EaccInfoModel>& accounts) const;

    std::shared_ptr<platform::TableView> m_tableView;
    std::string m_checkmark;
    std::optional<EaccInfoModel> m_checkedAccount;
    platform::DelegateRef<PaymentTypeDelegate> m_delegate;
    std::vector<EaccInfoModel> m_paymentTypes;
    std::optional<std::size_t> m_checkedRow;
    std::unique_ptr<HttpDownLoadData> m_hd;
};

} // namespace oscava
