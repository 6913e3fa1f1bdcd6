/*
 * A date picker screen for one end of a period. The opener sets the delegate before pushing it,
 * and handOn later passes the chosen text to that delegate.
 */
#pragma once

#include "Oscava/transactions/DateChoiceViewController.h"
#include "Oscava/transactions/GetsEndTimeDelegate.h"

namespace oscava {

// Chooses the end date of a period.
class EndTime final : public DateChoiceViewController {
public:
    GetsEndTimeDelegate* mEndTimeDelegate() const { return m_delegate.get(); }
    void setMEndTimeDelegate(GetsEndTimeDelegate* delegate) { m_delegate = delegate; }

protected:
    void handOn(const std::string& date) override;

private:
    platform::DelegateRef<GetsEndTimeDelegate> m_delegate;
};

} // namespace oscava
