/*
 * Gives the event list a row of fixed height whose labels exist from construction on and are
 * refilled by reloadContent, which reads the event only during the call.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class SchoolDay;

namespace platform {
class Label;
} // namespace platform

// An event of the programme: title, content and start time.
class SchoolDayCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "schoolDayCell";
    // Has to cover the lowest label, which ends at 64; the label frames are fixed numbers and do
    // not follow this value.
    static constexpr double kHeight = 70;

    SchoolDayCell();

    void reloadContent(const SchoolDay& day);

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return m_contentLabel; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return m_timeLabel; }

private:
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_contentLabel;
    std::shared_ptr<platform::Label> m_timeLabel;
};
