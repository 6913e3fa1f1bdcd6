/*
 * Gives the shared bulletin row its style and passes Bulletin beans on to showBulletin. With these
 * flags a badge title can come only from the placeholder, list types "3" and "4" fall to the
 * general picture, and items of type "3" show their date.
 */
#include "app/campus/BulletinCell.h"

#include "app/campus/CampusLayouts.h"
#include "app/model/Bulletin.h"

BulletinCell::BulletinCell()
    : BulletinCellBase({.reuseIdentifier = kLayoutName,
                        .timeName = "time",
                        .pictureName = "thumb",
                        .campusPlaceholder = false,
                        .typeBadges = false,
                        .datesOfCampusNews = true}) {}

void BulletinCell::registerLayout() {
    CampusLayouts::addCell<BulletinCell>(kLayoutName);
}

void BulletinCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    if (const auto bulletin = std::dynamic_pointer_cast<Bulletin>(bean))
        showBulletin(*bulletin);
}
