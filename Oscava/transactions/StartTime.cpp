/*
 * Hands the picked start date to the delegate, if one is set.
 */
#include "Oscava/transactions/StartTime.h"

namespace oscava {

void StartTime::handOn(const std::string& date) {
    if (auto* delegate = m_delegate.get())
        delegate->getsStartTime(date);
}

} // namespace oscava
