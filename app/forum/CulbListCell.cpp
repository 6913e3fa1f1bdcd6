/*
 * Builds a club row and fills it from either of two record types. The constructor creates the
 * picture, the labels and the join button once, and the two configer methods only replace
 * contents, so a cell can serve one row after another. configerCellWithData also keeps its club
 * for club() to hand out, while configerCellWithMyClub leaves none. The button gets no action here
 * and is reached through joinBtn().
 */
#include "app/forum/CulbListCell.h"

#include "app/forum/ForumFormat.h"
#include "app/model/Club.h"
#include "app/model/MyClub.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

// The size asked for when fetching a picture. It equals the image view's frame in the constructor,
// so the two should change together.
constexpr platform::Size kPictureSize{65, 65};

std::shared_ptr<platform::Label> label(const Rect& frame, const char* name, double fontSize,
                                       const platform::Color& color) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setName(name);
    made->setFont(platform::Font::systemFont(fontSize));
    made->setTextColor(color);
    return made;
}

} // namespace

// The layout fits kHeight, 75: the picture runs from 5 to 70 and the introduction from 46 to 70,
// which leaves 5 points at the bottom.
CulbListCell::CulbListCell(const char* reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    const auto& content = contentView();
    m_headerImg = std::make_shared<platform::ImageView>(Rect{5, 5, 65, 65});
    m_headerImg->setName("headerImg");
    ForumFormat::roundPicture(*m_headerImg);
    content->addSubview(m_headerImg);
    m_titleLabel = label({78, 6, 170, 20}, "titleLabel", 15, platform::Color::blackColor());
    content->addSubview(m_titleLabel);
    m_numLabel = label({78, 28, 170, 16}, "numLabel", 12, platform::Color::grayColor());
    content->addSubview(m_numLabel);
    m_detialLabel = label({78, 46, 230, 24}, "detialLabel", 12, platform::Color::darkGrayColor());
    content->addSubview(m_detialLabel);
    m_joinBtn = std::make_shared<platform::Button>(Rect{252, 8, 60, 26});
    m_joinBtn->setName("joinBtn");
    m_joinBtn->setTitle("加入");
    m_joinBtn->setTitleColor(platform::Color::darkGrayColor());
    m_joinBtn->setBorder(1, platform::Color::lightGrayColor());
    m_joinBtn->setCornerRadius(4);
    m_joinBtn->setClipsToBounds(true);
    m_joinBtn->setAdjustsImageWhenHighlighted(true);
    content->addSubview(m_joinBtn);
}

void CulbListCell::configerCellWithData(const std::shared_ptr<Club>& club) {
    // Stored before the null check, so a null club also empties club(), while the labels keep
    // their earlier texts.
    m_club = club;
    if (!club)
        return;
    ForumFormat::fetchPicture(m_headerImg, club->icon(), kPictureSize, std::nullopt);
    m_titleLabel->setText(club->name());
    // The counts are joined as text: "12" and "340" show as "关注 12 话题 340".
    m_numLabel->setText("关注 " + club->attentions() + " 话题 " + club->threads());
    m_detialLabel->setText(club->ddescription());
}

void CulbListCell::configerCellWithMyClub(const MyClub& club) {
    // Drops the club of an earlier configerCellWithData, so that club() cannot return one that
    // differs from the row on show.
    m_club.reset();
    ForumFormat::fetchPicture(m_headerImg, club.forumIcon(), kPictureSize, std::nullopt);
    m_titleLabel->setText(club.forumName());
    m_numLabel->setText("关注 " + club.forumAttentions() + " 话题 " + club.forumThreads());
    m_detialLabel->setText(club.forumDesc());
}
