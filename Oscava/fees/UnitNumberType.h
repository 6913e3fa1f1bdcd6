/*
 * Declares a picker that needs no loading, since its rows follow from kRows alone. The controller
 * serves its own table, and the choice leaves it as text, both through the notification and
 * through unitBuild.
 */
#pragma once

#include <memory>
#include <string>

#include "Oscava/fees/UnitNumberDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The unit picker of a fee form: "  无单元" and "  1单元" to "  4单元"; a tap posts the row number.
class UnitNumberType final : public platform::ViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
public:
    // Counts the row for no unit as well, so 5 gives units 1 to 4. The row count and the range
    // check on taps both use it.
    static constexpr int kRows = 5;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    // Empty until the first tap, then "0" to "4".
    const std::string& unitBuild() const { return m_unitBuild; }
    UnitNumberDelegate* unitNumberDelegate() const { return m_unitNumberDelegate; }
    void setUnitNumberDelegate(UnitNumberDelegate* delegate) { m_unitNumberDelegate = delegate; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::TableView> m_tableView;
    std::string m_unitBuild;
    // A plain pointer that is not owned; whoever sets it keeps the object's lifetime in hand.
    UnitNumberDelegate* m_unitNumberDelegate = nullptr;
};

} // namespace oscava
