/*
 * Declares a table screen that is its own table's data source and delegate and takes network
 * answers through networkFinished and networkFailed. The room given to setRoom and the rows handed
 * out by tableData are held by shared pointers, while the ButtonStrip belongs to the screen alone.
 * The three part actions take no argument; the private choosePart takes the part of the day as a
 * PartOfDay.
 */
#pragma once

#include "app/base/CurrentRequest.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

// A declaration is enough because the members hold these types through smart pointers; code that
// uses the objects themselves needs the full headers.
class ButtonStrip;
class FreeRoom;
class RoomDetial;

namespace platform {
class DatePickerSheet;
} // namespace platform

// The classrooms of one building on a chosen day, with the free periods of the morning, noon
// or afternoon (five periods each).
class RoomDetialViewController final : public QZCommonTableViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    enum PartOfDay { Forenoon = 0, Noon = 1, Afternoon = 2 };

    RoomDetialViewController();
    // Defined outside this header because destroying m_parts needs the complete ButtonStrip type,
    // which is merely declared here.
    ~RoomDetialViewController() override;

    // Stores the pointer and does nothing else: no request, no redraw, and a null room is accepted
    // as it is.
    void setRoom(std::shared_ptr<FreeRoom> room) { m_room = std::move(room); }
    void getDataByDate(const std::string& date, const std::string& ids,
                       const std::string& buildingName);
    void chooseDate();
    // The picker's answer (a moment, seconds since 1970).
    void dateSelected(double date);
    void forenoonAction();
    void noonAction();
    void afternoonAction();

    // A reference to the member itself, so it is valid as long as the controller and shows later
    // changes to the rows.
    const std::vector<std::shared_ptr<RoomDetial>>& tableData() const { return m_tableData; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::DatePickerSheet>& actionSheetPicker() const {
        return m_actionSheetPicker;
    }
    // The column titles shown over the rows.
    std::vector<std::string> columnTitles() const;
    // The title of the date button ("2014.09.10").
    std::string dateButtonTitle();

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
    void choosePart(PartOfDay part);
    void addPeriod(const std::vector<std::string>& titles);
    void putDateButton(const std::string& date);

    std::shared_ptr<FreeRoom> m_room;
    std::unique_ptr<ButtonStrip> m_parts;
    std::shared_ptr<platform::View> m_numView;
    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::shared_ptr<RoomDetial>> m_tableData;
    std::shared_ptr<platform::DatePickerSheet> m_actionSheetPicker;
    CurrentRequest m_rooms;
};
