/*
 * Declares the list page, which serves as data source and delegate of its table and receives the
 * replies to its network requests. Its state is the selected type, the selected month and the
 * events last received. The public actions change the selection and end in refreshTable, so a new
 * filter should store its value first and then call that method. The views and the bands are
 * created in viewDidLoad and are null before it.
 */
#pragma once

#include "app/base/CurrentRequest.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class PatyType;
class PullRefreshBands;
class SchoolDay;
class TypeTabStrip;

namespace platform {
class Button;
class Label;
class ScrollView;
class StringPickerSheet;
} // namespace platform

// "校庆安排": the anniversary's events by type (a strip of tabs) and month (a picker of 24
// months); the type "1" goes without a month. An event opens its detail.
class SchoolDayViewController final : public QZCommonTableViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
public:
    // Compared as text with m_bulletinTypeId, which holds an id written back from an integer.
    static constexpr const char* kNoMonthType = "1";
    // The current year and the next one. initStartDates splits them at 12, so another number here
    // needs a change there too.
    static constexpr int kMonths = 24;

    SchoolDayViewController();
    // Defined in the .cpp, where PullRefreshBands and TypeTabStrip are complete types; unique_ptr
    // cannot delete them where they are only declared.
    ~SchoolDayViewController() override;

    void getCurrentMonth();
    void addTypesView();
    void typeClicked(std::size_t index);
    void choosemonth();
    void startTimeSelected(int selectedIndex);
    void initStartDates();
    void refreshTable();
    void requestDataByTypeId(const std::string& typeId, const std::string& time);

    const std::vector<std::shared_ptr<PatyType>>& typeArr() const { return m_typeArr; }
    const std::vector<std::shared_ptr<SchoolDay>>& tableData() const { return m_tableData; }
    const std::string& bulletinTypeId() const { return m_bulletinTypeId; }
    const std::string& selectDateStr() const { return m_selectDateStr; }
    const std::vector<std::string>& dateArr() const { return m_dateArr; }
    int monthIndex() const { return m_monthIndex; }
    const std::shared_ptr<platform::ScrollView>& typeSC() const { return m_typeSC; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    // Dereferences m_bands, so it may be called only once the view has loaded.
    const PullRefreshBands& bands() const { return *m_bands; }
    const std::shared_ptr<platform::Label>& noDataLabel() const { return m_noDataLabel; }
    const std::shared_ptr<platform::StringPickerSheet>& monthPicker() const { return m_picker; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

protected:
    void viewDidLoad() override;

private:
    void showMonthButton();
    void showEvents(const NetworkHeader& header);

    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::ScrollView> m_typeSC;
    std::shared_ptr<platform::Label> m_noDataLabel;
    std::unique_ptr<PullRefreshBands> m_bands;
    std::unique_ptr<TypeTabStrip> m_typeStrip;
    std::shared_ptr<platform::StringPickerSheet> m_picker;
    std::vector<std::shared_ptr<PatyType>> m_typeArr;
    // Holds no null pointers, as showEvents filters them; cells and the detail page rely on that.
    std::vector<std::shared_ptr<SchoolDay>> m_tableData;
    // Empty until the types have arrived, and refreshTable sends no request while it is.
    std::string m_bulletinTypeId;
    int m_year = 0;
    std::string m_monthStr;
    std::string m_currentMonthStr;
    std::string m_todayStr;
    // Year and two-digit month, such as "2014-05"; used for the request and to find the month in
    // the picker's list.
    std::string m_selectDateStr;
    // Latest month first, and empty until the picker is opened for the first time.
    std::vector<std::string> m_dateArr;
    // Position of the selected month from 1 (January of the current year) to 24, against the order
    // of m_dateArr; 0 until the list is built.
    int m_monthIndex = 0;
    // Tells the reply to the latest event request from those of earlier ones.
    CurrentRequest m_events;
};
