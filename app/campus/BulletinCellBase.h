#pragma once

#include "PXLibrary/PXTableCell.h"

#include <memory>
#include <optional>
#include <string>

class Bulletin;
class PXFadeImageView;

namespace platform {
class Button;
class Label;
} // namespace platform

// A news or bulletin row, 80 points high: title, category badge, date and a picture or the
// placeholder of the list type stored under "picType" by the list last opened.
class BulletinCellBase : public PXTableCell {
public:
    static constexpr double kHeight = 80;

    // The badge title of a category for the item types "1" to "4" ("" for an unlisted id);
    // nothing for other types, whose badge keeps the placeholder's title.
    static std::optional<std::string> badgeTitle(const std::string& type,
                                                 const std::string& bulletinTypeId);
    // "yyyy-MM-dd" of a time in milliseconds since 1970 sent as decimal text; "" for another text.
    static std::string dateOf(const std::string& targetTime);

    void showBulletin(const Bulletin& bulletin);

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Button>& kindBtn() const { return m_kindBtn; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<PXFadeImageView>& picture() const { return m_picture; }
    const std::string& newsType() const { return m_newsType; }

protected:
    struct Style {
        const char* reuseIdentifier;
        const char* timeName; // the outlet names of the date label and the picture
        const char* pictureName;
        bool campusPlaceholder; // the list types "3" and "4" have a placeholder of their own
        bool typeBadges;        // the badge follows the item's type and category
        bool datesOfCampusNews; // items of type "3" show their date too
    };
    explicit BulletinCellBase(const Style& style);

private:
    void showPlaceholder();

    Style m_style;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Button> m_kindBtn;
    std::shared_ptr<platform::Label> m_timeLabel;
    std::shared_ptr<PXFadeImageView> m_picture;
    std::string m_newsType;
    std::string m_bulletinId; // the row shown
};
