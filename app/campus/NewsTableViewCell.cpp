/*
 * Sets up the common bulletin row for these lists through options alone; the base class does the
 * rest.
 */
#include "app/campus/NewsTableViewCell.h"

NewsTableViewCell::NewsTableViewCell()
    : BulletinCellBase({.reuseIdentifier = kReuseIdentifier,
                        .timeName = "timeLabel",
                        .pictureName = "imgV",
                        .campusPlaceholder = true,
                        .typeBadges = true,
                        .datesOfCampusNews = false}) {}
