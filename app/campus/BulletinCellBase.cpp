/*
 * Lays out a news row and fills it from a Bulletin, with variations chosen by the style given at
 * construction. showBulletin first undoes what the former item changed, then fetches the item's
 * picture or shows a placeholder, and last sets badge, title and date. The placeholder depends on
 * the list type in the preferences, while the badge depends on the item's own type and category.
 * That order matters, because the badge step may replace a title the placeholder has just set.
 */
#include "app/campus/BulletinCellBase.h"

#include "PXLibrary/PXFadeImageView.h"
#include "PXLibrary/PXUtil.h"
#include "app/campus/CampusPicture.h"
#include "app/campus/NewsViewController.h"
#include "app/model/Attachment.h"
#include "app/model/Bulletin.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <charconv>
#include <map>
#include <vector>

using namespace platform;

namespace {

constexpr Rect kTitleFrame{10, 8, 226, 42};
// Reaches x 310, the right edge of the picture frame (244 + 66), so a title without a picture
// beside it uses that space too.
constexpr Rect kWideTitleFrame{10, 8, 300, 42};
constexpr Rect kPictureFrame{244, 10, 66, 60};
constexpr Rect kNoticePictureFrame{256, 27, 40, 36};
constexpr const char* kNoticePicture = "gonggao.png";

struct BadgeRow {
    const char* bulletinTypeId;
    const char* title;
};

// By item type, in the order the ids are tried.
const std::map<std::string, std::vector<BadgeRow>>& badgeRows() {
    // Built once, on the first call, and shared by all rows afterwards.
    static const std::map<std::string, std::vector<BadgeRow>> rows{
        {"1", {{"4", "通知公告"}, {"2", "领导关怀"}, {"3", "名人名家"}}},
        {"2", {{"6", "校友风采"}, {"5", "通知公告"}, {"4", "校友动态"}, {"2", "岚大新闻"}}},
        {"3",
         {{"9", "岚大人物"},
          {"8", "专题报道"},
          {"7", "媒体岚医"},
          {"5", "综合新闻"},
          {"6", "岚大快讯"}}},
        {"4", {{"12", "校友聚会"}, {"11", "校友风采"}, {"10", "校友新闻"}}},
    };
    return rows;
}

} // namespace

std::optional<std::string> BulletinCellBase::badgeTitle(const std::string& type,
                                                        const std::string& bulletinTypeId) {
    const auto& rows = badgeRows();
    const auto it = rows.find(type);
    // An unknown type and an unknown id give different results: type "5" gives no value, so the
    // caller leaves the badge alone, while type "1" with id "9" gives an empty title that replaces
    // it.
    if (it == rows.end())
        return std::nullopt;
    for (const auto& row : it->second)
        if (bulletinTypeId == row.bulletinTypeId)
            return row.title;
    return std::string();
}

// The whole text must be a number: "12a" stops before the end and gives "", as does a value too
// large for long long. The division drops the milliseconds, so "1500000000999" is formatted as
// second 1500000000.
std::string BulletinCellBase::dateOf(const std::string& targetTime) {
    long long millis = 0;
    const char* end = targetTime.data() + targetTime.size();
    const auto [rest, error] = std::from_chars(targetTime.data(), end, millis);
    if (targetTime.empty() || error != std::errc() || rest != end)
        return {};
    return PXUtil::timeIntervalSince1970(static_cast<double>(millis / 1000), "yyyy-MM-dd");
}

BulletinCellBase::BulletinCellBase(const Style& style)
    : PXTableCell(TableViewCellStyle::Default, style.reuseIdentifier), m_style(style) {
    const auto& content = contentView();
    m_titleLabel = std::make_shared<Label>(kTitleFrame);
    m_titleLabel->setName("titleLabel");
    m_titleLabel->setFont(Font::systemFont(15));
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setTextColor(Color::fromRGB(52, 63, 84));
    content->addSubview(m_titleLabel);

    m_kindBtn = std::make_shared<Button>(Rect{10, 54, 64, 18});
    m_kindBtn->setName("kindBtn");
    m_kindBtn->setTitleFont(Font::systemFont(11));
    m_kindBtn->setTitleColor(Color::fromRGB(120, 84, 0));
    m_kindBtn->setUserInteractionEnabled(false);
    content->addSubview(m_kindBtn);

    m_timeLabel = std::make_shared<Label>(Rect{84, 54, 140, 18});
    m_timeLabel->setName(style.timeName);
    m_timeLabel->setFont(Font::systemFont(12));
    m_timeLabel->setTextColor(Color::grayColor());
    content->addSubview(m_timeLabel);

    m_picture = std::make_shared<PXFadeImageView>(kPictureFrame);
    m_picture->setName(style.pictureName);
    content->addSubview(m_picture);
}

void BulletinCellBase::showBulletin(const Bulletin& bulletin) {
    // Read again for each item, so a reused row follows the current list type. A missing entry
    // becomes "", which leads to the last branch of showPlaceholder.
    m_newsType = Preferences::standard()
                     .stringForKey(NewsViewController::kPicTypeKey)
                     .value_or(std::string());
    // A reused row may still have the frames and badge of an earlier placeholder. The picture's
    // frame must be back before the fetch, which derives the picture size from it.
    m_titleLabel->setFrame(kTitleFrame);
    m_picture->setFrame(kPictureFrame);
    m_kindBtn->setTitle("");
    m_kindBtn->setBackgroundImage(Image());
    // The same bulletin shown again keeps its picture and does not go blank during a reload. An
    // empty id can't prove it is the same one, so it clears the picture as well. The comparison
    // needs the former id, which is why m_bulletinId is set only afterwards.
    if (bulletin.bulletinId() != m_bulletinId || bulletin.bulletinId().empty())
        m_picture->setImage(Image(), false); // another row's picture never shows, not even fading
    m_bulletinId = bulletin.bulletinId();
    const auto& attachment = bulletin.attachment();
    if (!bulletin.attachmentId().empty() && attachment && !attachment->url().empty())
        CampusPicture::fetch(*m_picture, attachment->url());
    else
        showPlaceholder();

    // Runs after the placeholder so that the item's category wins: type "1" with category "2"
    // shows "领导关怀" whatever title the placeholder chose.
    if (m_style.typeBadges)
        if (const auto title = badgeTitle(bulletin.type(), bulletin.bulletinTypeId())) {
            m_kindBtn->setBackgroundImage(Image::named("yellow.png"));
            m_kindBtn->setTitle(*title);
        }
    m_titleLabel->setText(bulletin.title());
    const bool dated = m_style.datesOfCampusNews || bulletin.type() != "3";
    m_timeLabel->setText(dated ? dateOf(bulletin.targetTime()) : std::string());
}

// Chooses by list type, not by the item's type. It relies on showBulletin having reset frames and
// badge, since each branch changes only what differs: "2" and the campus case widen the title and
// leave the image empty, and the last branch keeps the full picture frame and a blank badge.
void BulletinCellBase::showPlaceholder() {
    Image image;
    if (m_newsType == "1") {
        m_picture->setFrame(kNoticePictureFrame);
        m_kindBtn->setTitle("通知公告");
        image = Image::named(kNoticePicture);
    } else if (m_newsType == "2") {
        m_titleLabel->setFrame(kWideTitleFrame);
        m_kindBtn->setTitle("岚大新闻");
    } else if (m_style.campusPlaceholder && (m_newsType == "3" || m_newsType == "4")) {
        m_titleLabel->setFrame(kWideTitleFrame);
        m_kindBtn->setTitle("校园新闻");
    } else {
        image = Image::named(kNoticePicture);
    }
    m_picture->setImage(image, true);
}
