#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class Club;
class MyClub;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A row of the club lists: picture, name, followers and topics, introduction and a join button.
class CulbListCell final : public platform::TableViewCell {
public:
    static constexpr double kHeight = 75;

    explicit CulbListCell(const char* reuseIdentifier);

    void configerCellWithData(const std::shared_ptr<Club>& club);
    void configerCellWithMyClub(const MyClub& club);

    const std::shared_ptr<platform::Button>& joinBtn() const { return m_joinBtn; }
    const std::shared_ptr<Club>& club() const { return m_club; }

private:
    std::shared_ptr<platform::ImageView> m_headerImg;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_numLabel;
    std::shared_ptr<platform::Label> m_detialLabel;
    std::shared_ptr<platform::Button> m_joinBtn;
    std::shared_ptr<Club> m_club;
};
