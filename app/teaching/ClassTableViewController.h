#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/CurrentRequest.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class ChoiceList;
class ClassTable;
class SingleWeek;
class TeachWeek;

namespace platform {
class Button;
class Label;
class ScrollView;
} // namespace platform

// "我的课表": a student's lessons of one teaching week, one weekday at a time, on the twelve
// daily periods; the week is switched from a check-marked list.
class ClassTableViewController final : public QZCommonTableViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public SignedInScreen {
public:
    static constexpr int kPeriods = 12;

    ClassTableViewController();
    ~ClassTableViewController() override;

    void requestTeachingWeek();
    void requestCurrentClassDate(const std::string& studentNum, const std::string& time,
                                 const std::string& week);
    void showWeek();
    void hiddenWeekView();
    // Makes the weekday of the button's tag (1 Monday .. 7 Sunday) the chosen one.
    void weekChang(const platform::Button& button);
    void chooseWeek(int row);

    // The week-list label of a teaching week: "第%@周" with two digits.
    static std::string weekOrser(const SingleWeek& week);

    const std::vector<std::shared_ptr<ClassTable>>& classTableData() const {
        return m_classTableData;
    }
    const std::vector<std::shared_ptr<SingleWeek>>& weekArr() const { return m_weekArr; }
    const std::shared_ptr<platform::TableView>& classTableView() const { return m_classTableView; }
    const ChoiceList& weekList() const { return *m_weekList; }
    // The texts of the day labels of the strip, left to right.
    std::vector<std::string> dayTexts() const;
    const std::shared_ptr<platform::Label>& monthLabel() const { return m_monthLabel; }
    // The chosen weekday's tag, 0 for none.
    int chosenWeekday() const;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void showTeachWeek(const std::shared_ptr<NetworkHeader>& header);
    void showLessons(const std::shared_ptr<NetworkHeader>& header);
    void sortTitle();
    void loadTopDateView(const std::string& date);
    void buildStrip();

    std::shared_ptr<platform::ScrollView> m_weekScrollView;
    std::shared_ptr<platform::Label> m_monthLabel;
    std::vector<std::shared_ptr<platform::Button>> m_weekdayButtons;
    std::vector<std::shared_ptr<platform::Label>> m_dayLabels;
    std::shared_ptr<platform::TableView> m_classTableView;
    std::unique_ptr<ChoiceList> m_weekList;

    std::vector<std::shared_ptr<SingleWeek>> m_weekArr;
    std::vector<std::shared_ptr<ClassTable>> m_classTableData;
    std::vector<std::shared_ptr<ClassTable>> m_titleArr;
    std::shared_ptr<TeachWeek> m_teachWeekDetial;
    CurrentRequest m_lessons;
};
