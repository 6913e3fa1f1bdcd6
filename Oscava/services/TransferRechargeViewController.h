/*
 * Declares a form whose state lives in members and not in its table cells. The configuration reply
 * sets m_inputs and m_limit, edits go into m_texts, and the picker replaces m_cardType; the cells
 * are drawn from these four. Code that changes one of them has to reload the table for the change
 * to show.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Oscava/entry/WaitIndicator.h"
#include "Oscava/entry/schoolcardViewController.h"
#include "Oscava/net/CardClients.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/records/EaccInfoModel.h"
#include "Oscava/services/PaymentTypeDelegate.h"
#include "Oscava/services/RestoreDelegate.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/TextField.h"

namespace oscava {

// The bank-to-card transfer "转账充值": asks how transfers are configured, builds its input
// rows from that, lets the user pick the target account and posts the transfer. The passwords
// are emptied after every outcome of the transfer.
class TransferRechargeViewController final : public schoolcardViewController,
                                             public RestoreDelegate,
                                             public PaymentTypeDelegate,
                                             public platform::TextFieldDelegate,
                                             public SignedInScreen {
public:
    // The tags come back with the replies and choose how they are handled, so the two must differ.
    static constexpr int kTransferInfoTag = 555;
    static constexpr int kTransferTag = 5;

    // What an input row asks for.
    enum class Input { Amount, Password, BankNo, BankPass };

    // 555: the configuration; 5: the transfer.
    void startDownLoad(int tag);
    void barButtonItemClicked();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;
    void paymentType(const EaccInfoModel& account) override;
    void viewControllerRestore() override;

    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDecelerating(platform::ScrollView& scrollView) override;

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
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView& tableView,
                                                           int section) override;
    // Section 1 opens the account picker; section 3 confirms.
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    const std::string& limit() const { return m_limit; }
    const std::vector<Input>& inputs() const { return m_inputs; }
    const EaccInfoModel& cardType() const { return m_cardType; }

protected:
    void viewDidLoad() override;

private:
    // Rebuilds the input rows and the limit from the reply; it does not reload the table, which
    // endOfReply does.
    void configure(const std::string& bytes);
    void confirm();
    // Why the inputs cannot go, or empty when they can.
    std::string refusal() const;
    void endOfReply();
    // Clears the stored text only; the caller reloads the table so that the fields follow.
    void emptyPasswords();
    // The stored text of a shown input, otherwise an empty string.
    std::string typed(Input input) const;
    void remember(Input input, const std::string& text);

    // Its acctype, not its account number, is posted as toaccount.
    EaccInfoModel m_cardType;
    // Kept as the text received, for the notice and the refusal; empty until a configuration has
    // come.
    std::string m_limit;
    // The rows of section 2 in display order, empty before the first configuration reply.
    std::vector<Input> m_inputs;
    std::map<Input, std::string> m_texts;
    // Weak, since the cells own the fields; used only to end the editing.
    std::vector<std::weak_ptr<platform::TextField>> m_textFieldArray;
    CardClients m_clients;
    WaitIndicator m_wait;
    // The vertical offset when the last drag began, compared when the table starts to slow down.
    double m_dragOffset = 0;
};

} // namespace oscava
