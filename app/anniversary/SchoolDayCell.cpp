/*
 * Builds and fills a table row of three stacked labels. The constructor creates them once, and
 * reloadContent replaces their texts whenever the cell is given to another event.
 */
#include "app/anniversary/SchoolDayCell.h"

#include "app/model/SchoolDay.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<platform::Label> label(const char* name, const platform::Rect& frame,
                                       double fontSize, const platform::Color& colour) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setName(name);
    made->setFont(platform::Font::systemFont(fontSize));
    made->setTextColor(colour);
    return made;
}

} // namespace

SchoolDayCell::SchoolDayCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    // The frames leave 2 points between the labels: 8 + 22 = 30, 32 + 16 = 48 and 50 + 14 = 64, so
    // 6 of the 70 points of kHeight remain below.
    m_titleLabel = label("titleLabel", {10, 8, 300, 22}, 16, platform::Color::blackColor());
    m_contentLabel = label("contentLabel", {10, 32, 300, 16}, 13, platform::Color::darkGrayColor());
    m_timeLabel = label("timeLabel", {10, 50, 300, 14}, 12, platform::Color::fromRGB(52, 63, 84));
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_contentLabel);
    contentView()->addSubview(m_timeLabel);
}

void SchoolDayCell::reloadContent(const SchoolDay& day) {
    // All three texts are set, even to empty ones, so a reused cell keeps nothing of its earlier
    // event.
    m_titleLabel->setText(day.scheduleTitle());
    m_contentLabel->setText(day.scheduleContent());
    m_timeLabel->setText(day.beginTime());
}
