#pragma once

#include "app/campus/BulletinCellBase.h"

// A row of the news and notice lists, reused under "newsCellId".
class NewsTableViewCell final : public BulletinCellBase {
public:
    static constexpr const char* kReuseIdentifier = "newsCellId";

    NewsTableViewCell();

    void configCellWithData(const Bulletin& bulletin) { showBulletin(bulletin); }
    static double getCellHeight(const Bulletin&) { return kHeight; }
};
