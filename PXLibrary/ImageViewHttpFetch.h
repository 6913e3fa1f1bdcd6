#pragma once

#include "platform/ui/ImageView.h"

#include <memory>
#include <optional>
#include <string>

// Pictures of image views by address: the file cache's picture at once, else a queued download
// that shows it when it is still the last address the view asked for.
class ImageViewHttpFetch final {
public:
    ImageViewHttpFetch() = delete;

    static void fetchImageFromURL(const std::shared_ptr<platform::ImageView>& view,
                                  const std::string& url, bool cacheEnable,
                                  const std::optional<platform::Image>& defaultImage = {});
    // The download scales the picture to the size.
    static void fetchImageFromURLScaleSize(const std::shared_ptr<platform::ImageView>& view,
                                           const std::string& url, bool cacheEnable,
                                           platform::Size scaleSize,
                                           const std::optional<platform::Image>& defaultImage = {});
    // The download clips the picture to the size.
    static void fetchImageFromURLClipSize(const std::shared_ptr<platform::ImageView>& view,
                                          const std::string& url, bool cacheEnable,
                                          platform::Size clipSize,
                                          const std::optional<platform::Image>& defaultImage = {});

private:
    static void fetch(const std::shared_ptr<platform::ImageView>& view, const std::string& url,
                      bool cacheEnable, platform::Size scaleSize, platform::Size clipSize,
                      const std::optional<platform::Image>& defaultImage);
};
