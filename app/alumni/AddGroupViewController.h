#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/alumni/YearFacultyChoice.h"
#include "app/base/CurrentRequest.h"
#include "app/base/QZCommonTableViewController.h"
#include "app/settings/getDept.h"
#include "platform/ui/TableView.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AlumunsGroup;
class Faculty;
class SearchForm;

namespace platform {
class Button;
class StringPickerSheet;
} // namespace platform

// "添加班级群组": the class groups of an entry year and a faculty, each joined, waiting or open
// to apply to; a row opens its details, and a new class can be created for the year and faculty.
class AddGroupViewController final : public QZCommonTableViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public getDept,
                                     public SignedInScreen {
public:
    // The join button's caption from the tap until the application is refused.
    static constexpr const char* kApplying = "等待审核";

    AddGroupViewController();
    ~AddGroupViewController() override;

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::vector<std::shared_ptr<AlumunsGroup>>& tableData() const { return m_tableData; }
    const std::vector<std::string>& yearArr() const { return m_choice.yearArr(); }
    const std::string& selectedYear() const { return m_choice.selectedYear(); }
    const std::string& selectedDept() const { return m_choice.selectedDept(); }
    const std::shared_ptr<Faculty>& faculty() const { return m_choice.faculty(); }
    const std::shared_ptr<platform::View>& footerView() const { return m_footerView; }
    const std::shared_ptr<platform::StringPickerSheet>& sheetPicker() const {
        return m_choice.sheetPicker();
    }

    void selectYear();
    void selectDept();
    void classFindAction();
    void createClass();
    void joinAction(const std::shared_ptr<AlumunsGroup>& group);

    void chooseDept(const Faculty& faculty) override;
    void chooseClass(const Grade& grade) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void makeFooter();
    void showGroups(const NetworkHeader& header);
    // The class id whose application this reply answers, or nothing.
    const std::string* joinOf(const NetworkHeader& header) const;

    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::shared_ptr<AlumunsGroup>> m_tableData;
    std::unique_ptr<SearchForm> m_classHeaderView;
    YearFacultyChoice m_choice;
    std::shared_ptr<platform::View> m_footerView;
    CurrentRequest m_query;
    // Applications on their way, by class id.
    std::map<std::string, std::weak_ptr<NetworkHeader>> m_joining;
};
