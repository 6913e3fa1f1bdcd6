/*
 * Lays out four equal labels side by side and fills them from a trip. The labels are created once
 * in the constructor, and showTrip() replaces just their texts.
 */
#include "app/teaching/ListCell.h"

#include "app/model/busTime.h"

ListCell::ListCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 38});
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    const char* names[] = {"time", "site", "number", "comment"};
    std::shared_ptr<platform::Label>* labels[] = {&m_time, &m_site, &m_number, &m_comment};
    // Column i starts at 80 * i, giving 0, 80, 160 and 240; the last one ends at 320, the cell's
    // width.
    for (int i = 0; i < 4; ++i) {
        auto label = std::make_shared<platform::Label>(platform::Rect{80.0 * i, 0, 80, 38});
        label->setName(names[i]);
        label->setFont(platform::Font::systemFont(14));
        label->setTextAlignment(platform::TextAlignment::Center);
        // Must come before the move below, which leaves label empty.
        contentView()->addSubview(label);
        *labels[i] = std::move(label);
    }
}

void ListCell::showTrip(const busTime& trip) {
    m_time->setText(trip.startTime());
    m_site->setText(trip.startAddress());
    m_number->setText(trip.carCount());
    m_comment->setText(trip.comments());
}
