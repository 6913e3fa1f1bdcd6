/*
 * Builds and fills a classroom row of six equal columns, the room's name and five periods.
 * showRoom decides each column from the room's list of occupied periods and writes either text, so
 * a reused cell shows no old marks.
 */
#include "app/teaching/RoomDetialCell.h"

#include "app/model/RoomDetial.h"
#include "app/teaching/Periods.h"

namespace {
constexpr const char* kNames[] = {"oneL", "twoL", "threeL", "fourL", "fiveL"};
// A sixth of 320 points, about 53.3 for each column.
constexpr double kWidth = 320.0 / 6;
} // namespace

RoomDetialCell::RoomDetialCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 44});
    m_roomNameL = platform::Label::named("roomNameL", {0, 0, kWidth, 44}, 14,
                                         platform::TextAlignment::Center);
    contentView()->addSubview(m_roomNameL);
    for (int i = 0; i < kColumns; ++i) {
        auto label =
            std::make_shared<platform::Label>(platform::Rect{kWidth * (i + 1), 0, kWidth, 44});
        label->setName(kNames[i]);
        label->setTag(i + 1);
        label->setFont(platform::Font::systemFont(13));
        label->setTextColor(platform::Color::fromRGB(46, 139, 87));
        label->setTextAlignment(platform::TextAlignment::Center);
        contentView()->addSubview(label);
        m_periods[static_cast<std::size_t>(i)] = std::move(label);
    }
}

void RoomDetialCell::showRoom(const RoomDetial& room, int firstPeriod) {
    m_roomNameL->setText(room.className());
    // Column i stands for period firstPeriod + i: with firstPeriod 6, the third column (i = 2)
    // tests period 8 and stays blank if the list holds it.
    for (int i = 0; i < kColumns; ++i)
        m_periods[static_cast<std::size_t>(i)]->setText(
            Periods::contains(room.attendNode(), firstPeriod + i) ? "" : "空闲");
}
