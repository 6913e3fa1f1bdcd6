/*
 * Looks for a picture in memory, then in the image folder, and otherwise downloads it for the
 * delegates waiting under its key. fetchImage returns a picture only in the first two cases; else
 * it queues the key and the delegate, and startDownload runs on the main thread. networkFinished
 * or networkFailed takes the key out of m_downloadQueue and has deliver empty its waiting list.
 * Each queue has its own lock; where both are held, m_downloadLock comes first, and new code must
 * keep that order.
 */
#include "PXLibrary/PXImageManager.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "PXLibrary/PictureFailures.h"
#include "platform/RunLoop.h"

#include <algorithm>
#include <any>

namespace {
std::unique_ptr<PXImageManager>& sharedManager() {
    static std::unique_ptr<PXImageManager> manager;
    return manager;
}
} // namespace

PXImageManager::PXImageManager() {
    if (auto folder = m_files.getCachedImagePath())
        m_network.setDownloadImageFolder(folder->string());
    m_network.registNetwork(this);
}

PXImageManager::~PXImageManager() {
    m_network.unregistNetwork(this);
}

PXImageManager& PXImageManager::sharedInstance() {
    // The slot is filled on first use without a lock, so the first call must not race with another
    // thread.
    auto& manager = sharedManager();
    if (!manager)
        manager = std::make_unique<PXImageManager>();
    return *manager;
}

void PXImageManager::setSharedInstance(std::unique_ptr<PXImageManager> manager) {
    // The former manager is destroyed here and unregisters itself. After a null pointer, the next
    // sharedInstance call creates a new one.
    sharedManager() = std::move(manager);
}

bool PXImageManager::acceptsUrl(const std::string& url) {
    return url.size() > 4 && url.compare(0, 4, "http") == 0;
}

platform::Image PXImageManager::prepare(const platform::Image& image, const PXImageOption& option) {
    platform::Image prepared = image;
    // Scaling comes before rounding so that the corners are cut at the final size and not cropped
    // off afterwards. A null result of the scaling skips the rounding.
    if (option.compress())
        prepared = PXUtil::imageByScalingAndCroppingForSize(option.compressSize(), prepared,
                                                            option.cropType());
    if (option.roundCorner() && !prepared.isNull())
        prepared = PXUtil::createRoundedRectImage(prepared, prepared.size());
    return prepared;
}

platform::Image PXImageManager::fetchImage(const std::shared_ptr<PXImageOption>& option) {
    if (!option)
        return {};
    // A view that asks again (a reused cell) waits only for its last ask.
    if (const auto delegate = option->delegate())
        withdraw(delegate.get());
    if (!acceptsUrl(option->url()))
        return {};
    // Prepared pictures are kept in memory under cacheKey, while files and downloads use key.
    // Options with the same key but different cache keys therefore share one download and each get
    // a picture prepared their own way.
    const std::string cacheKey = option->cacheKey();
    if (auto image = m_cache.getImage(cacheKey, kImageType))
        return image;
    if (auto file = m_files.loadCachedImageFromFile(option->key())) {
        auto prepared = prepare(file, *option);
        // A file that cannot be prepared does not end the search; the code goes on to a download.
        if (!prepared.isNull()) {
            m_cache.addImage(prepared, cacheKey, kImageType, option->releaseAutomatically());
            return prepared;
        }
    }
    const std::string key = option->key();
    bool start = false;
    {
        // Joining a download and waiting for it happen together, so a delivery never misses a
        // waiter of its key.
        std::lock_guard guard(m_downloadLock);
        // Only the first ask for a key starts a download; later ones join it. The failure round
        // read here is kept with the key, and finishDownload returns it for use in a failure
        // report.
        if (!m_downloadQueue.contains(key)) {
            m_downloadQueue[key] = PictureFailures::shared().round();
            start = true;
        }
        if (auto delegate = option->delegate()) {
            std::lock_guard waitingGuard(m_waitingLock);
            auto& waiting = m_waitingQueue[key];
            auto it = std::find_if(waiting.begin(), waiting.end(),
                                   [&](const Waiter& w) { return w.identity == delegate.get(); });
            if (it == waiting.end())
                waiting.push_back(Waiter{delegate, delegate.get(), option});
            else
                it->option = option; // the latest ask of that delegate is the one served
        }
    }
    // The start happens after m_downloadLock is released, because startDownload may call
    // finishDownload, which takes that lock again on the same thread.
    if (start) {
        if (platform::RunLoop::isMainThread())
            startDownload(option);
        else
            platform::RunLoop::post([this, option] { startDownload(option); });
    }
    return {};
}

void PXImageManager::startDownload(const std::shared_ptr<PXImageOption>& option) {
    // A picture that failed is not fetched again until the user asks anew.
    auto header = PictureFailures::shared().hasFailed(option->url())
                      ? nullptr
                      : m_network.downloadImage(option, this);
    // No download will report back in this case, so the key is released here and the waiters are
    // told of the failure. Otherwise the key would stay queued and later asks would join a
    // download that never ends.
    if (!header) {
        finishDownload(option->key());
        deliver(option->key(), {}, true);
        return;
    }
    option->setHeader(header);
}

void PXImageManager::cancelFetch(const std::string& key, const PXImageProtocol* Target) {
    std::lock_guard guard(m_waitingLock);
    auto it = m_waitingQueue.find(key);
    if (it == m_waitingQueue.end())
        return;
    // Only the waiter goes; the download entry stays, and the finished file can still serve a
    // later ask. Waiters are matched by address, whether or not their delegate still exists.
    std::erase_if(it->second, [&](const Waiter& w) { return w.identity == Target; });
}

void PXImageManager::withdraw(const PXImageProtocol* delegate) {
    std::lock_guard guard(m_waitingLock);
    for (auto it = m_waitingQueue.begin(); it != m_waitingQueue.end();) {
        std::erase_if(it->second, [&](const Waiter& w) { return w.identity == delegate; });
        // Emptied lists are erased during the walk, and erase supplies the next valid iterator.
        it = it->second.empty() ? m_waitingQueue.erase(it) : std::next(it);
    }
}

void PXImageManager::removeFromFileAndCache(const std::string& key) {
    m_files.removeFile(key, PXFileManager::Tmp);
    m_files.removeFile(key, PXFileManager::Images);
    m_cache.removeObject(key, kImageType);
}

void PXImageManager::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header || !header->isDownload())
        return;
    // The pointer form of any_cast gives null instead of throwing when the header carries some
    // other kind of data.
    const auto* option = std::any_cast<std::shared_ptr<PXImageOption>>(&header->data());
    if (!option || !*option)
        return;
    const std::string key = (*option)->key();
    const platform::Image image = m_files.loadCachedImageFromFile(key);
    // Nothing that is not a picture stays in the cache.
    if (image.isNull())
        m_files.removeFile(key, PXFileManager::Images);
    // The key is released after the file was read but before the waiters are called. A waiter that
    // asks again from its callback can then start a new download instead of joining the finished
    // one.
    const std::uint64_t round = finishDownload(key);
    if (image.isNull())
        PictureFailures::shared().failed((*option)->url(), round);
    deliver(key, image, (*option)->releaseAutomatically());
}

void PXImageManager::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (!header || !header->isDownload())
        return;
    const auto* option = std::any_cast<std::shared_ptr<PXImageOption>>(&header->data());
    if (!option || !*option)
        return;
    // finishDownload runs as an argument, so the key is released and the failure recorded before
    // deliver tells the waiters.
    PictureFailures::shared().failed((*option)->url(), finishDownload((*option)->key()));
    deliver((*option)->key(), {}, true);
}

void PXImageManager::deliver(const std::string& key, const platform::Image& image,
                             bool storePurgeable) {
    std::vector<Waiter> waiting;
    {
        std::lock_guard guard(m_waitingLock);
        auto it = m_waitingQueue.find(key);
        if (it == m_waitingQueue.end())
            return;
        // The list is moved out under the lock and the delegates are called without it, since a
        // callback may call fetchImage or cancelFetch, which lock the same mutex. A waiter added
        // meanwhile goes into a new list.
        waiting = std::move(it->second);
        m_waitingQueue.erase(it);
    }
    for (const auto& waiter : waiting) {
        auto delegate = waiter.delegate.lock();
        if (!delegate)
            continue;
        if (image.isNull()) {
            delegate->PXImage({}, false, {});
            continue;
        }
        const std::string cacheKey = waiter.option->cacheKey();
        // The cache is asked for each waiter, so equal requests are prepared once. With three
        // waiters, two of them sharing a cache key, prepare runs twice as long as the stored
        // picture is still cached.
        platform::Image prepared = m_cache.getImage(cacheKey, kImageType);
        if (prepared.isNull()) {
            prepared = prepare(image, *waiter.option);
            m_cache.addImage(prepared, cacheKey, kImageType, storePurgeable);
        }
        // A download that arrived but could not be prepared is reported as a failure.
        delegate->PXImage(prepared, !prepared.isNull(), {});
    }
}

std::uint64_t PXImageManager::finishDownload(const std::string& key) {
    std::lock_guard guard(m_downloadLock);
    const auto it = m_downloadQueue.find(key);
    // Zero stands for a key that was not queued, for instance when its entry was already taken
    // out.
    if (it == m_downloadQueue.end())
        return 0;
    const std::uint64_t round = it->second;
    m_downloadQueue.erase(it);
    return round;
}

bool PXImageManager::isDownloading(const std::string& key) const {
    std::lock_guard guard(m_downloadLock);
    return m_downloadQueue.contains(key);
}

std::size_t PXImageManager::waitingCount(const std::string& key) const {
    std::lock_guard guard(m_waitingLock);
    auto it = m_waitingQueue.find(key);
    // The count includes waiters whose delegate has since gone, because deliver is what checks for
    // that.
    return it == m_waitingQueue.end() ? 0 : it->second.size();
}
