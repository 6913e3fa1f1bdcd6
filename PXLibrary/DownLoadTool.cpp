/*
 * Turns picture addresses into cache file names, reads cached pictures and queues downloads. Reads
 * go through DecodedPictures, which keeps recently decoded pictures in memory under a mutex and
 * checks each against its file before reuse. The addImageToLoad overloads differ in their target;
 * each builds a tool and passes it through enqueue to the shared queue.
 */
#include "PXLibrary/DownLoadTool.h"

#include "PXLibrary/DownLoadImageTool.h"
#include "PXLibrary/DownLoadQueue.h"
#include "PXLibrary/MD5HexDigest.h"
#include "platform/Paths.h"

#include <filesystem>
#include <list>
#include <map>
#include <mutex>

using namespace platform;

namespace {

// Pictures of the file cache decoded lately, while their files stay as they were: a row that
// comes back on screen shows its picture without decoding it again.
class DecodedPictures final {
public:
    static DecodedPictures& shared() {
        static DecodedPictures pictures;
        return pictures;
    }

    // Looks the path up by write time and size, and decodes the file on a miss. The lock is
    // released while decoding, so other callers need not wait for it.
    Image load(const std::string& path) {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(path, error);
        // The size is not asked for after a failed time lookup, because a successful call would
        // clear the error. With either value missing, the picture is read without being
        // remembered.
        const auto size = error ? 0 : std::filesystem::file_size(path, error);
        if (error)
            return Image::fromFile(path);
        {
            std::lock_guard lock(m_mutex);
            if (auto it = m_byPath.find(path); it != m_byPath.end()) {
                // A file rewritten since it was decoded differs in time or size; its old entry is
                // dropped and the file decoded afresh.
                if (it->second->written == written && it->second->size == size) {
                    // Moves the entry to the front as the latest used. Splicing keeps list
                    // iterators valid, so the one stored in m_byPath still holds.
                    m_entries.splice(m_entries.begin(), m_entries, it->second);
                    return it->second->image;
                }
                forget(it);
            }
        }
        Image image = Image::fromFile(path);
        // A failed decode is not remembered, so the next call tries the file again.
        if (image.isNull())
            return image;
        std::lock_guard lock(m_mutex);
        // Another thread may have stored the same path while the lock was open. Its entry goes
        // first, or its bytes would stay counted with no way to reach it.
        if (auto it = m_byPath.find(path); it != m_byPath.end())
            forget(it);
        const Size points = image.size();
        // Estimates the decoded size at four bytes a pixel, times the number of frame durations. A
        // picture of 100 by 50 points at scale 2 is 200 by 100 pixels, so 80000 bytes a frame.
        const auto bytes = static_cast<std::size_t>(points.width * image.scale() * points.height *
                                                    image.scale() * 4) *
                           image.frameDurations().size();
        m_entries.push_front({path, written, size, bytes, image});
        m_byPath[path] = m_entries.begin();
        m_bytes += bytes;
        // Drops the least recently used entries until the total fits. The newest one stays even if
        // it exceeds the limit alone.
        while (m_bytes > kBytes && m_entries.size() > 1)
            forget(m_byPath.find(m_entries.back().path));
        return image;
    }

private:
    struct Entry {
        std::string path;
        std::filesystem::file_time_type written;
        std::uintmax_t size;
        std::size_t bytes;
        Image image;
    };
    using Entries = std::list<Entry>;

    void forget(std::map<std::string, Entries::iterator>::iterator it) {
        // The order matters: the byte count is read from the entry before it is erased, and the
        // map item goes last because it holds the iterator to that entry.
        m_bytes -= it->second->bytes;
        m_entries.erase(it->second);
        m_byPath.erase(it);
    }

    // The limit on the estimated bytes, 16 MiB.
    static constexpr std::size_t kBytes = 16 * 1024 * 1024;
    std::mutex m_mutex;
    Entries m_entries; // the latest first
    // Each item points into m_entries; the two must change together.
    std::map<std::string, Entries::iterator> m_byPath;
    std::size_t m_bytes = 0;
};

} // namespace

std::string DownLoadTool::getCacheFile(const std::string& name) {
    return Paths::caches().string() + "/" + name;
}

std::optional<std::string> DownLoadTool::MD5Value(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return encryptedMd5String(*text);
}

// The name depends on the address alone, not on a scale or clip size, so differently sized
// versions of one picture would share this file.
std::string DownLoadTool::cacheFileForUrl(const std::string& url) {
    return getCacheFile(encryptedMd5String(url));
}

std::shared_ptr<DownLoadImageTool> DownLoadTool::enqueue(std::shared_ptr<DownLoadImageTool> tool,
                                                         Size scaleSize, Size clipSize) {
    // Both sizes are set before the tool is queued, because addOperation may start it at once. For
    // the same reason the returned tool may already have ended.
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
    // Set before queueing too, as start reads it to decide on the spinner.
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
    // An empty path gives a null picture, which callers take as not cached.
    if (path.empty())
        return {};
    return DecodedPictures::shared().load(path);
}

Image DownLoadTool::loadImageFromCacheWithUrl(const std::string& url) {
    return loadImageFromCacheWithFilePath(cacheFileForUrl(url));
}

void DownLoadTool::cancelQueueDownload() {
    // Asking first avoids making a queue just to cancel nothing.
    if (DownLoadQueue::exists())
        DownLoadQueue::shared().cancelAllOperations();
}

void DownLoadTool::pauseDownloadWithUrl(const std::string& url) {
    if (DownLoadQueue::exists())
        DownLoadQueue::shared().cancelFirstWithUrl(url);
}
