/*
 * Declares the state and entry points of a people search that has two modes, by name or mobile
 * number and by class, over one table. Both modes put their findings into the same list of
 * results, which the table reads through the data source and delegate overrides. Year and faculty
 * are kept in a shared choice object, while the class is kept beside it by the screen itself.
 * Replies come back through the two network overrides, and one request tracker is shared by both
 * modes.
 */
#pragma once

#include "app/base/CurrentRequest.h"
#include "app/base/QZCommonTableViewController.h"
#include "app/alumni/YearFacultyChoice.h"
#include "app/settings/getDept.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class Faculty;
class Grade;
class SearchForm;

namespace platform {
class Button;
class StringPickerSheet;
class TextField;
} // namespace platform

// "添加校友": alumni found by name or mobile number, or as the members of a class (entry year,
// faculty, class); a row opens the person's profile, its button the profile with the
// friend-request box open.
class AddClassmateViewController final : public QZCommonTableViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public getDept {
public:
    // A person found, whichever search found them.
    struct Result {
        std::string userId;
        std::string head;
        std::string name;
        std::string signature;
    };

    AddClassmateViewController();
    // Defined out of line because SearchForm is only forward declared here: the unique_ptr members
    // need the complete type where they are destroyed, so a destructor defaulted in this header
    // would not compile for files that lack SearchForm.h.
    ~AddClassmateViewController() override;

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    // Hands out a reference to the live list, not a copy, so a caller must not hold on to its
    // elements across another search.
    const std::vector<Result>& tableData() const { return m_tableData; }
    // True while searching by name or number, false while searching by class.
    bool findsExact() const;
    const std::vector<std::string>& yearArr() const { return m_choice.yearArr(); }
    const std::string& selectedYear() const { return m_choice.selectedYear(); }
    const std::string& selectedDept() const { return m_choice.selectedDept(); }
    const std::string& selectedClass() const { return m_selectedClass; }
    const std::shared_ptr<Faculty>& faculty() const { return m_choice.faculty(); }
    const std::shared_ptr<Grade>& findGrade() const { return m_findGrade; }
    const std::shared_ptr<platform::StringPickerSheet>& sheetPicker() const {
        return m_choice.sheetPicker();
    }

    void findExact();
    void findByClass();
    void exactFindAction();
    void classFindAction();
    void selectYear();
    void selectDept();
    void selectClass();

    // The getDept side of the screen. Both arguments are plain references, so whatever has to
    // outlast the call must be stored by the override.
    void chooseDept(const Faculty& faculty) override;
    void chooseClass(const Grade& grade) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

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

protected:
    void viewDidLoad() override;

private:
    void makeForms();
    void switchMode(bool exact);
    void search(std::shared_ptr<NetworkHeader> request);
    void showResults(const NetworkHeader& header);
    void openProfile(const std::string& userId, const std::string& flag);
    // Returns a reference and so has no way to say "no form": the form of the current mode must
    // exist before this is called.
    const SearchForm& currentForm() const;

    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::Button> m_exactFindBtn;
    std::shared_ptr<platform::Button> m_classFindBtn;
    std::vector<Result> m_tableData;
    // The two forms belong to the screen alone and live as long as it does, whichever mode is
    // showing.
    std::unique_ptr<SearchForm> m_exactHeaderView;
    std::unique_ptr<SearchForm> m_classHeaderView;
    std::shared_ptr<platform::TextField> m_nameL;
    std::shared_ptr<platform::TextField> m_telL;
    std::shared_ptr<platform::Button> m_classBtn;
    // Holds year and faculty together with their picker sheet; the class has no place in it, hence
    // the two separate members that follow.
    YearFacultyChoice m_choice;
    std::string m_selectedClass;
    std::shared_ptr<Grade> m_findGrade;
    // The search whose reply the current mode still wants.
    CurrentRequest m_search;
};
