#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <array>
#include <memory>

class RoomDetial;

// A classroom on the chosen day: its name and "空闲" under each free period of the five shown.
class RoomDetialCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "RoomDetialCellID";
    static constexpr int kColumns = 5;

    RoomDetialCell();
    // The periods firstPeriod to firstPeriod + 4 of the room.
    void showRoom(const RoomDetial& room, int firstPeriod);

    const std::shared_ptr<platform::Label>& roomNameL() const { return m_roomNameL; }
    // Column 1 to 5 (oneL .. fiveL, tagged 1 to 5 in the content view).
    const std::shared_ptr<platform::Label>& periodLabel(int column) const {
        return m_periods.at(static_cast<std::size_t>(column - 1));
    }

private:
    std::shared_ptr<platform::Label> m_roomNameL;
    std::array<std::shared_ptr<platform::Label>, kColumns> m_periods;
};
