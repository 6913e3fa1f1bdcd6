#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oscava/entry/WaitIndicator.h"
#include "Oscava/fees/BuildListView.h"
#include "Oscava/fees/FareTypeView.h"
#include "Oscava/fees/SchoolTypeView.h"
#include "Oscava/net/CardClients.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/records/FeeRow.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// What tells the electricity and the water form apart.
struct FeeForm {
    const char* title;
    const char* payPath;
    int payTag;
    bool unitDisclosure;
    std::shared_ptr<FareTypeView> (*typeView)();
    std::shared_ptr<SchoolTypeView> (*schoolTypeView)();
    std::shared_ptr<BuildListView> (*buildTypeView)();
};

// A fee form for a room: pay type, campus, building (from a list, or typed when the card server
// lists none) and unit are picked in pop-up panels whose pickers report only through
// notifications, heard while the form is on screen; room, amount and the card's query password
// are typed; the payment goes after a confirmation. The password is emptied after every outcome.
class FeeFormViewController : public platform::ViewController,
                              public HttpDownLoadDataDelegate,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::TextFieldDelegate,
                              public SignedInScreen {
public:
    enum class Input { Room, Amount, Password };
    enum Section {
        kTypeSection,
        kSchoolSection,
        kBuildSection,
        kUnitSection,
        kInputSection,
        kConfirmSection,
        kSections
    };

    // Sends the payment with tag and these fields.
    void startDownLoad(int tag, const CardForm& fields);
    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;
    void barButtonItemClicked();

    void powerFareTypeViewTapped(const platform::Notification& notification);
    void IsOnlyWithpowerFareTypeViewTapped(const platform::Notification& notification);
    void powerFareSchoolTypeViewTapped(const platform::Notification& notification);
    void powerFareSchoolTypeViewToNoOneTapped(const platform::Notification& notification);
    void buildTypeViewTapped(const platform::Notification& notification);
    void buildTypeViewToNoOneTapped(const platform::Notification& notification);
    void postNotificationBuldTypeIsNull(const platform::Notification& notification);
    void unitTypeViewTapped(const platform::Notification& notification);

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView,
                                                           int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    const std::optional<HttpDataItem>& typeitem() const { return m_typeitem; }
    const std::optional<HttpDataItem>& schoolTypeitem() const { return m_schoolTypeitem; }
    const std::optional<HttpDataItem>& buildTypeItem() const { return m_buildTypeItem; }
    const std::optional<std::string>& unitBuild() const { return m_unitBuild; }
    bool isBuildType() const { return m_isBuildType; }
    bool isType() const { return m_isType; }
    bool isSchoolType() const { return m_isSchoolType; }
    // The unit number: 0 when no unit or "无单元" was chosen.
    int count() const;
    const std::shared_ptr<platform::TextField>& buildField() const { return m_buildField; }
    // The picker of the campus or building panel made last (none before the first).
    SchoolTypeView* schoolTypePicker() const;
    BuildListView* buildTypePicker() const;

protected:
    explicit FeeFormViewController(FeeForm form);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // A pop-up panel over the form and the picker in it.
    struct Panel {
        std::shared_ptr<platform::View> view;
        std::shared_ptr<platform::ViewController> picker;
    };

    void initWithTableView();
    void initWithtypeView();
    void initWithSchoolTypeView();
    void initWithBuildTypeView();
    void initWithUnitTypeView();
    void initWithBuildTextField(platform::TableViewCell& cell);
    // Replaces panel with a new one titled title around picker (hidden).
    void makePanel(Panel& panel, const std::string& title,
                   std::shared_ptr<platform::ViewController> picker);
    void showPanel(const Panel& panel);
    void hidePanel(const Panel& panel);
    void hidePanels();
    void confirm();
    // Why the form cannot go, or empty when it can.
    std::string refusal() const;
    // The payment's form as the fields show it now.
    CardForm paymentFields() const;
    void pay(const CardForm& fields);
    void endOfPayment();
    std::string typed(Input input) const;
    std::string buildingName() const;
    std::shared_ptr<platform::TableViewCell> choiceCell(platform::TableView& tableView,
                                                        int section);
    std::shared_ptr<platform::TableViewCell> inputCell(platform::TableView& tableView, int row);

    FeeForm m_form;
    bool m_isBuildType = false;
    bool m_isType = false;
    bool m_isSchoolType = false;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::TextField> m_buildField;
    std::shared_ptr<platform::View> m_buildArrow;
    Panel m_typeView;
    Panel m_schoolTypeView;
    Panel m_unitBuildView;
    Panel m_buildTypeView;
    std::optional<HttpDataItem> m_typeitem;
    std::optional<HttpDataItem> m_schoolTypeitem;
    std::optional<std::string> m_unitBuild;
    std::optional<HttpDataItem> m_buildTypeItem;
    std::map<Input, std::string> m_texts;
    FeeRowCache m_schoolTypeDict = std::make_shared<FeeRowCache::element_type>();
    FeeRowCache m_buildDict = std::make_shared<FeeRowCache::element_type>();
    CardClients m_dataDict;
    std::vector<platform::Observation> m_observations;
    WaitIndicator m_wait;
};

} // namespace oscava
