#pragma once

#include "PXLibrary/PXCacheManager.h"

namespace platform {
class View;
}

// The app's object cache, made at start-up; it keeps the common background picture.
class CVCacheManager final : public PXCacheManager {
public:
    static constexpr const char* kBackgroundKey = "bg";

    // Keeps the picture "bg.png" under "bg", pinned.
    void initStretchImages();
    // Gives the view a ground tiled with the picture under "bg" (views here are never opaque).
    void setCommonBackground(platform::View& view) const;
};

// The process's cache manager (made by the application delegate at launch).
CVCacheManager& gCacheManager();
