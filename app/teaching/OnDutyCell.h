#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class OnDuty;

// A duty entry of the chosen day: who and what duty, the leader in charge, the hours and a
// button that calls the person on duty.
class OnDutyCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "OnDutyCellId";

    OnDutyCell();
    void showDuty(const OnDuty& duty);

    const std::shared_ptr<platform::Label>& nameL() const { return m_nameL; }
    const std::shared_ptr<platform::Label>& leaderL() const { return m_leaderL; }
    const std::shared_ptr<platform::Label>& timeL() const { return m_timeL; }
    const std::shared_ptr<platform::Button>& callBtn() const { return m_callBtn; }

private:
    std::shared_ptr<platform::Label> m_nameL;
    std::shared_ptr<platform::Label> m_leaderL;
    std::shared_ptr<platform::Label> m_timeL;
    std::shared_ptr<platform::Button> m_callBtn;
};
