/*
 * Sets a button's background from the cache when the picture is there, else hands the button, its
 * tag and the state to the download tool. The short overload passes the normal state to the long
 * one, with caching on.
 */
#include "PXLibrary/standalone/ButtonHttpFetch.h"

#include "PXLibrary/DownLoadTargets.h"
#include "PXLibrary/DownLoadTool.h"

using namespace platform;

void ButtonHttpFetch::fetchImageFromURL(const std::shared_ptr<Button>& button,
                                        const std::string& url) {
    fetchImageFromURL(button, url, platform::StateNormal, true);
}

void ButtonHttpFetch::fetchImageFromURL(const std::shared_ptr<Button>& button,
                                        const std::string& url, unsigned forStatus,
                                        bool cacheEnable, const std::optional<Image>& defualtImg,
                                        Size clipSize, bool isAnimating) {
    if (!button)
        return;
    // Set before the cache is asked, so it stands in until a picture replaces it.
    if (defualtImg)
        button->setBackgroundImage(*defualtImg, forStatus);
    const std::string file = DownLoadTool::cacheFileForUrl(url);
    if (const Image cached = DownLoadTool::loadImageFromCacheWithFilePath(file); !cached.isNull()) {
        // A hit needs no load, so this button and state are first forgotten as a download target.
        DownLoadTargets::shared().forget({button.get(), forStatus});
        button->setBackgroundImage(cached, forStatus);
        return;
    }
    DownLoadTool::addImageToLoad(url, button, cacheEnable, file, button->tag(), forStatus, nullptr,
                                 {}, clipSize, isAnimating);
}
