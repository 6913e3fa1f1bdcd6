#include "PXLibrary/DownLoadTool.h"

#include "PXLibrary/DownLoadImageTool.h"
#include "PXLibrary/DownLoadQueue.h"
#include "PXLibrary/MD5HexDigest.h"
#include "platform/Paths.h"

using namespace platform;

std::string DownLoadTool::getCacheFile(const std::string& name) {
    return Paths::caches().string() + "/" + name;
}

std::optional<std::string> DownLoadTool::MD5Value(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return encryptedMd5String(*text);
}

std::string DownLoadTool::cacheFileForUrl(const std::string& url) {
    return getCacheFile(encryptedMd5String(url));
}

std::shared_ptr<DownLoadImageTool> DownLoadTool::enqueue(std::shared_ptr<DownLoadImageTool> tool,
                                                         Size scaleSize, Size clipSize) {
    tool->setScaleSize(scaleSize);
    tool->setClipSize(clipSize);
    DownLoadQueue::shared().addOperation(tool);
    return tool;
}

std::shared_ptr<DownLoadImageTool>
DownLoadTool::addImageToLoad(const std::string& url, std::shared_ptr<ImageView> imageView,
                             bool needToSave, const std::string& imageFilePath, int Tag,
                             DownLoadOperationDelegate* delegate, Size scaleSize, Size clipSize) {
    return enqueue(std::make_shared<DownLoadImageTool>(url, std::move(imageView), needToSave,
                                                       imageFilePath, Tag, delegate),
                   scaleSize, clipSize);
}

std::shared_ptr<DownLoadImageTool>
DownLoadTool::addImageToLoad(const std::string& url, std::shared_ptr<Button> button,
                             bool needToSave, const std::string& imageFilePath, int Tag,
                             unsigned forStatus, DownLoadOperationDelegate* delegate,
                             Size scaleSize, Size clipSize, bool isAnimating) {
    auto tool = std::make_shared<DownLoadImageTool>(url, std::move(button), needToSave,
                                                    imageFilePath, Tag, forStatus, delegate);
    tool->setIsAnimating(isAnimating);
    return enqueue(std::move(tool), scaleSize, clipSize);
}

std::shared_ptr<DownLoadImageTool>
DownLoadTool::addImageToLoad(const std::string& url, bool needToSave,
                             const std::string& imageFilePath, int Tag,
                             DownLoadOperationDelegate* delegate) {
    return enqueue(
        std::make_shared<DownLoadImageTool>(url, needToSave, imageFilePath, Tag, delegate), {}, {});
}

Image DownLoadTool::loadImageFromCacheWithFilePath(const std::string& path) {
    if (path.empty())
        return {};
    return Image::fromFile(path);
}

Image DownLoadTool::loadImageFromCacheWithUrl(const std::string& url) {
    return loadImageFromCacheWithFilePath(cacheFileForUrl(url));
}

void DownLoadTool::cancelQueueDownload() {
    if (DownLoadQueue::exists())
        DownLoadQueue::shared().cancelAllOperations();
}

void DownLoadTool::pauseDownloadWithUrl(const std::string& url) {
    if (DownLoadQueue::exists())
        DownLoadQueue::shared().cancelFirstWithUrl(url);
}
