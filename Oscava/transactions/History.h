#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Oscava/transactions/GetsEndTimeDelegate.h"
#include "Oscava/transactions/GetsStartTimeDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The period form "选择历史时间": a start and an end date, each chosen on a picker screen, and
// the query button that opens the period's transactions.
class History final : public platform::ViewController,
                      public platform::TextFieldDelegate,
                      public GetsStartTimeDelegate,
                      public GetsEndTimeDelegate {
public:
    void getsStartTime(const std::string& date) override;
    void getsEndTime(const std::string& date) override;
    // The query button: refuses a start after the end, else opens Result for the period.
    void bnClicked();
    void barButtonItemClicked();

    // A date field opens its picker instead of the keyboard.
    void textFieldDidBeginEditing(platform::TextField& textField) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;

    // The day of a "yyyy-MM-dd" text as one number yyyyMMdd; nothing when it is not one.
    static std::optional<long long> dayNumber(const std::string& date);

    const std::shared_ptr<platform::TextField>& startTextField() const { return m_startTextField; }
    const std::shared_ptr<platform::TextField>& endTextField() const { return m_endTextField; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::TextField> dateField(platform::View& panel, double y,
                                                   const std::string& name);

    std::shared_ptr<platform::View> m_vw;
    std::shared_ptr<platform::TextField> m_startTextField;
    std::shared_ptr<platform::TextField> m_endTextField;
};

} // namespace oscava
