/*
 * Puts the background picture into the cache and paints views with it; initStretchImages has to
 * run before setCommonBackground can find the picture.
 */
#include "app/ui/CVCacheManager.h"

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

void CVCacheManager::initStretchImages() {
    addImage(platform::Image::named("bg.png"), kBackgroundKey, 0, false);
}

void CVCacheManager::setCommonBackground(platform::View& view) const {
    view.setBackgroundColor(platform::Color::patternImage(getImage(kBackgroundKey, 0)));
}

CVCacheManager& gCacheManager() {
    // Built on the first call, which the language makes thread-safe.
    static CVCacheManager manager;
    return manager;
}
