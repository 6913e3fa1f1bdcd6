#pragma once

#include <memory>
#include <string>

#include "platform/ui/DatePicker.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// A screen that chooses one day: a date picker starting at today and the button "确 定", which
// hands the day on as "yyyy-MM-dd" and leaves the screen. No top bar.
class DateChoiceViewController : public platform::ViewController {
public:
    // The confirm button.
    void dateChanged();
    const std::shared_ptr<platform::DatePicker>& datePicker() const { return m_datePicker; }

protected:
    void viewDidLoad() override;
    // Gives the chosen day to the delegate.
    virtual void handOn(const std::string& date) = 0;

private:
    std::shared_ptr<platform::DatePicker> m_datePicker;
};

} // namespace oscava
