/*
 * A date picker screen for one end of a period. The opener sets the delegate before pushing it,
 * and handOn later passes the chosen text to that delegate.
 */
#pragma once

#include "Oscava/transactions/DateChoiceViewController.h"
#include "Oscava/transactions/GetsStartTimeDelegate.h"

namespace oscava {

// Chooses the start date of a period.
class StartTime final : public DateChoiceViewController {
public:
    GetsStartTimeDelegate* mStartTimeDelegate() const { return m_delegate.get(); }
    void setMStartTimeDelegate(GetsStartTimeDelegate* delegate) { m_delegate = delegate; }

protected:
    void handOn(const std::string& date) override;

private:
    platform::DelegateRef<GetsStartTimeDelegate> m_delegate;
};

} // namespace oscava
