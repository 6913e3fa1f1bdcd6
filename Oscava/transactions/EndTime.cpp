/*
 * Hands the picked end date to the delegate, if one is set.
 */
#include "Oscava/transactions/EndTime.h"

namespace oscava {

void EndTime::handOn(const std::string& date) {
    if (auto* delegate = m_delegate.get())
        delegate->getsEndTime(date);
}

} // namespace oscava
