#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class Privacy;
class Remind;

// The privacy ("隐私设置") or message-reminder ("提醒设置") switches: loaded once on opening,
// each change saved at once. A saved change goes into the loaded record; a refused one shows
// the failure and the switch moves back.
class PrivacyViewController final : public QZCommonTableViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public SignedInScreen {
public:
    static constexpr const char* kPrivacy = "privacy";
    static constexpr const char* kRemind = "remind";

    PrivacyViewController();
    ~PrivacyViewController() override;

    const std::string& type() const { return m_type; }
    // Before the screen loads.
    void setType(std::string type) { m_type = std::move(type); }
    const std::vector<std::string>& tableData() const { return m_tableData; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<Privacy>& privacyStatus() const { return m_privacyStatus; }
    const std::shared_ptr<Remind>& remindStatus() const { return m_remindStatus; }

    // The switch of a row was turned on or off.
    void privacySwitchAction(int tag, bool on);

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    struct PendingSave {
        std::weak_ptr<NetworkHeader> header;
        int row;
        std::string value;
    };

    bool isPrivacy() const { return m_type == kPrivacy; }
    std::size_t rowCount() const;
    // What the row's switch shows: the value being saved, else the loaded one.
    bool isShownOn(int row) const;
    // The saved value goes into the loaded record (made when none was loaded).
    void keepSaved(int row, const std::string& value);
    // The pending save a reply answers, taken out of the list.
    std::optional<PendingSave> takePending(const NetworkHeader& header);

    std::string m_type;
    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::string> m_tableData;
    std::shared_ptr<Privacy> m_privacyStatus;
    std::shared_ptr<Remind> m_remindStatus;
    std::vector<PendingSave> m_pending;
};
