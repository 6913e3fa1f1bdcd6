/*
 * Puts a picture into an image view, from the file cache when it is there and otherwise through
 * the download queue. The three public functions differ only in the size they hand to fetch,
 * leaving the others default-constructed.
 */
#include "PXLibrary/ImageViewHttpFetch.h"

#include "PXLibrary/DownLoadTargets.h"
#include "PXLibrary/DownLoadTool.h"

using namespace platform;

void ImageViewHttpFetch::fetchImageFromURL(const std::shared_ptr<ImageView>& view,
                                           const std::string& url, bool cacheEnable,
                                           const std::optional<Image>& defaultImage) {
    fetch(view, url, cacheEnable, {}, {}, defaultImage);
}

void ImageViewHttpFetch::fetchImageFromURLScaleSize(const std::shared_ptr<ImageView>& view,
                                                    const std::string& url, bool cacheEnable,
                                                    Size scaleSize,
                                                    const std::optional<Image>& defaultImage) {
    fetch(view, url, cacheEnable, scaleSize, {}, defaultImage);
}

void ImageViewHttpFetch::fetchImageFromURLClipSize(const std::shared_ptr<ImageView>& view,
                                                   const std::string& url, bool cacheEnable,
                                                   Size clipSize,
                                                   const std::optional<Image>& defaultImage) {
    fetch(view, url, cacheEnable, {}, clipSize, defaultImage);
}

void ImageViewHttpFetch::fetch(const std::shared_ptr<ImageView>& view, const std::string& url,
                               bool cacheEnable, Size scaleSize, Size clipSize,
                               const std::optional<Image>& defaultImage) {
    if (!view)
        return;
    // Set before the cache lookup, so it shows while a download runs; a cached picture replaces it
    // within this same call. Without a default the view keeps its former picture meanwhile.
    if (defaultImage)
        view->setImage(*defaultImage);
    const std::string file = DownLoadTool::cacheFileForUrl(url);
    if (const Image cached = DownLoadTool::loadImageFromCacheWithFilePath(file); !cached.isNull()) {
        // The view may still be waiting for an address it asked for earlier; a late download must
        // not replace the cached picture.
        DownLoadTargets::shared().forget({view.get(), 0});
        view->setImage(cached);
        return;
    }
    // Only a download gets the two sizes; a cached picture is shown just as it was loaded.
    DownLoadTool::addImageToLoad(url, view, cacheEnable, file, view->tag(), nullptr, scaleSize,
                                 clipSize);
}
