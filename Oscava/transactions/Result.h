#pragma once

#include <string>

#include "Oscava/transactions/TrjnListViewController.h"

namespace oscava {

// The transactions of a chosen period "历史流水查询", both days included.
class Result final : public TrjnListViewController {
public:
    // "yyyy-MM-dd", set before the screen is pushed.
    void setMStartTimeStr(std::string date) { m_start = std::move(date); }
    void setMEndTimeStr(std::string date) { m_end = std::move(date); }
    const std::string& mStartTimeStr() const { return m_start; }
    const std::string& mEndTimeStr() const { return m_end; }

protected:
    TrjnListStyle style() const override;

private:
    std::string m_start;
    std::string m_end;
};

} // namespace oscava
