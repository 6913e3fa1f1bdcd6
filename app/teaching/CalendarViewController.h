#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/CurrentRequest.h"
#include "app/base/QZBaseViewController.h"
#include "app/base/ScreenSettings.h"
#include "platform/DateFormatter.h"
#include "platform/ui/CalendarView.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class ChoiceList;
class Duty;
class OnDuty;

// A month calendar with the entries of the chosen day below it. Schedule mode ("我的日程"): the
// signed-in teacher's teaching progress; duty-rota mode: who is on duty at the campus chosen
// from a list (remembered across runs), each with a button that calls them.
class CalendarViewController final : public QZBaseViewController,
                                     public ScreenSettings,
                                     public platform::CalendarViewDelegate,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public SignedInScreen {
public:
    // The campus last chosen in the duty-rota mode: "青桐校区" or "云杉校区".
    static constexpr const char* kSelectedArea = "selectedArea";
    static constexpr const char* kQingTong = "青桐校区";
    static constexpr const char* kYunShan = "云杉校区";

    CalendarViewController();
    ~CalendarViewController() override;

    bool onDuty() const { return m_onDuty; }
    // Set before the screen loads: true selects the duty-rota mode.
    void setOnDuty(bool onDuty) { m_onDuty = onDuty; }
    // The schedule is the signed-in teacher's; the duty rota is nobody's.
    bool needsSignedInUser() const override { return !m_onDuty; }
    // "onDuty" "YES" selects the duty-rota mode.
    void setSetting(const std::string& name, const std::string& value) override;

    void firstGetData();
    void changeArea(const std::string& time);
    void selectArea();
    void chooseArea(int row);
    void currentDayDuty(double date);
    void callClicked(int row);

    const std::string& typeTag() const { return m_typeTag; }
    const std::string& changeMonthStr() const { return m_changeMonthStr; }
    const std::shared_ptr<platform::CalendarView>& calendar() const { return m_calendar; }
    const std::shared_ptr<platform::TableView>& scheListShowView() const {
        return m_scheListShowView;
    }
    const ChoiceList& areaList() const { return *m_areaList; }
    // The rows of the day list.
    std::size_t dayEntryCount() const;

    void switchedToMonth(platform::CalendarView& calendarView, int month, double targetHeight,
                         bool animated) override;
    void dateSelected(platform::CalendarView& calendarView, double date) override;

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
    static std::string storedArea();
    static std::string tagOfArea(const std::string& area);
    // Sends the request of the mode for the time text; the entries held so far are dropped.
    void request(const std::string& time);

    bool m_onDuty = false;
    std::string m_typeTag;
    std::string m_changeMonthStr;
    platform::DateFormatter m_formatter{"yyyy-MM-dd"};
    std::shared_ptr<platform::CalendarView> m_calendar;
    std::shared_ptr<platform::TableView> m_scheListShowView;
    std::unique_ptr<ChoiceList> m_areaList;
    std::vector<std::shared_ptr<Duty>> m_schedule;
    std::vector<std::shared_ptr<OnDuty>> m_rota;
    std::vector<std::shared_ptr<Duty>> m_daySchedule;
    std::vector<std::shared_ptr<OnDuty>> m_dayRota;
    CurrentRequest m_entries;
};
