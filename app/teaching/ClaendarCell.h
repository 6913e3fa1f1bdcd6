/*
 * Provides a table cell with two labels that it creates and places but leaves empty; whoever fills
 * the row sets their texts through the getters, on each reuse too.
 */
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

// A teaching-progress entry of the chosen day: its progress content.
class ClaendarCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ScheduleMonthCell";

    ClaendarCell();

    const std::shared_ptr<platform::Label>& userNameL() const { return m_userNameL; }
    const std::shared_ptr<platform::Label>& timeL() const { return m_timeL; }

private:
    std::shared_ptr<platform::Label> m_userNameL;
    std::shared_ptr<platform::Label> m_timeL;
};
