#pragma once

#include "PXLibrary/DownLoadOperationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <optional>
#include <string>

class DownLoadImageTool;

// Class operations of the URL picture path: the file cache in Library/Caches named by the
// upper-case MD5 of the address, and downloads queued two at a time.
class DownLoadTool final {
public:
    DownLoadTool() = delete;

    // "<home>/Library/Caches/<name>".
    static std::string getCacheFile(const std::string& name);
    // The upper-case MD5 of the text; nothing for nothing.
    static std::optional<std::string> MD5Value(const std::optional<std::string>& text);
    // The cache file of an address.
    static std::string cacheFileForUrl(const std::string& url);

    static std::shared_ptr<DownLoadImageTool>
    addImageToLoad(const std::string& url, std::shared_ptr<platform::ImageView> imageView,
                   bool needToSave, const std::string& imageFilePath, int Tag,
                   DownLoadOperationDelegate* delegate, platform::Size scaleSize = {},
                   platform::Size clipSize = {});
    static std::shared_ptr<DownLoadImageTool>
    addImageToLoad(const std::string& url, std::shared_ptr<platform::Button> button,
                   bool needToSave, const std::string& imageFilePath, int Tag, unsigned forStatus,
                   DownLoadOperationDelegate* delegate, platform::Size scaleSize = {},
                   platform::Size clipSize = {}, bool isAnimating = false);
    // A download with no target: only storing and the delegate.
    static std::shared_ptr<DownLoadImageTool>
    addImageToLoad(const std::string& url, bool needToSave, const std::string& imageFilePath,
                   int Tag, DownLoadOperationDelegate* delegate);

    static platform::Image loadImageFromCacheWithFilePath(const std::string& path);
    static platform::Image loadImageFromCacheWithUrl(const std::string& url);
    // Cancels the queued downloads that have not started.
    static void cancelQueueDownload();
    // Stops the first queued download of the address; its target shows nothing.
    static void pauseDownloadWithUrl(const std::string& url);

private:
    static std::shared_ptr<DownLoadImageTool> enqueue(std::shared_ptr<DownLoadImageTool> tool,
                                                      platform::Size scaleSize,
                                                      platform::Size clipSize);
};
