/*
 * Declares a directory screen that acts as its own table source, search delegate and network
 * listener. Campuses and departments live in separate vectors filled by separate replies, and the
 * search results are a filtered subset of the departments. The widgets are created when the view
 * loads, so the accessors that return them give null pointers before that.
 */
#pragma once

#include "app/base/CurrentRequest.h"
#include "app/base/QZBaseViewController.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class Campas;
class DepPage;
class Dialog;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The phone directory of the university's departments: a campus chosen from a drop-down, its
// departments filtered live by name, and a department's sub-departments with their numbers.
class YellowBookViewController final : public QZBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public platform::SearchBarDelegate,
                                       public platform::SearchDisplayDelegate {
public:
    static constexpr const char* kNoResults = "没有结果";
    static constexpr const char* kLoading = "努力加载中...";
    // Sent as text, like the ids that come from a chosen campus, so both go through the same
    // request method.
    static constexpr const char* kFirstDepartmentId = "2";

    YellowBookViewController();
    ~YellowBookViewController() override;

    void requestCampusData();
    void requstYellowBookData(const std::string& departmentId);
    void showTypeTableView();
    void hidddenAction();
    void filterContentForSearchText(const std::string& searchText);

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    void searchBarTextDidBeginEditing(platform::SearchBar& searchBar) override;
    void searchDisplayControllerWillBeginSearch(platform::SearchDisplayController& c) override;
    bool shouldReloadTableForSearchString(platform::SearchDisplayController& controller,
                                          const std::string& searchString) override;

    const std::vector<std::shared_ptr<DepPage>>& tableData() const { return m_tableData; }
    const std::vector<std::shared_ptr<Campas>>& campusArr() const { return m_campusArr; }
    const std::vector<std::shared_ptr<DepPage>>& searchResults() const { return m_searchResults; }
    const std::shared_ptr<platform::Button>& selectTypeBtn() const { return m_selectTypeBtn; }
    const std::shared_ptr<platform::TableView>& yellowBookTableView() const {
        return m_yellowBookTableView;
    }
    const std::shared_ptr<platform::TableView>& typeTableView() const { return m_typeTableView; }
    // Dereferences a pointer that stays empty until viewDidLoad, so it must not be called earlier.
    platform::SearchDisplayController& searchDisplay() { return *m_searchDisplay; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // The returned pointer refers to a member vector and is not owned by the caller. Its contents
    // change with the next reply or search, so it should be used at once and not stored.
    const std::vector<std::shared_ptr<DepPage>>* rowsOf(const platform::TableView& table) const;
    void setDropDownHidden(bool hidden);
    void showCampuses(const NetworkHeader& header);

    std::shared_ptr<platform::TableView> m_yellowBookTableView;
    std::shared_ptr<platform::TableView> m_typeTableView;
    std::shared_ptr<platform::Button> m_hiddenBtn;
    std::shared_ptr<platform::ImageView> m_bgImgView;
    // Held here even while it is off the navigation bar, so the same button, with its current
    // title, can be put back when the screen returns.
    std::shared_ptr<platform::Button> m_selectTypeBtn;
    std::shared_ptr<platform::SearchBar> m_searchBar;
    std::unique_ptr<platform::SearchDisplayController> m_searchDisplay;
    std::vector<std::shared_ptr<DepPage>> m_tableData;
    std::vector<std::shared_ptr<Campas>> m_campusArr;
    // Shares its DepPage objects with m_tableData, so filtering copies pointers and not
    // departments.
    std::vector<std::shared_ptr<DepPage>> m_searchResults;
    // Covers the campus request only. Department requests use the dialog from waitProgress(), so
    // ending one wait does not end the other.
    std::shared_ptr<Dialog> m_waiting;
    // Identifies the department request whose reply may still be applied. It is cleared once that
    // request finishes or fails.
    CurrentRequest m_departments;
};
