#pragma once

#include "PXLibrary/NetworkProtocol.h"
#include "PXLibrary/PXCacheManager.h"
#include "PXLibrary/PXFileManager.h"
#include "PXLibrary/PXImageOption.h"
#include "PXLibrary/PXNetworkManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The process-wide picture source of the lists: prepared pictures in memory, downloads in the
// "cimages" folder named by the option's key, and one download per key however many ask. An
// address that failed is not fetched again until the user asks anew (PictureFailures).
// fetchImage may run on any thread; deliveries run on the main thread.
class PXImageManager final : public NetworkProtocol {
public:
    static constexpr std::uint32_t kImageType = 0;

    PXImageManager();
    ~PXImageManager() override;

    static PXImageManager& sharedInstance();
    // Replaces the shared instance (tests); nothing makes a fresh one on next use.
    static void setSharedInstance(std::unique_ptr<PXImageManager> manager);

    // Whether fetchImage accepts the address: longer than 4 characters, beginning with "http".
    static bool acceptsUrl(const std::string& url);

    // The prepared picture from memory or file; else a null picture, after arranging its download
    // and the delegate's later delivery.
    platform::Image fetchImage(const std::shared_ptr<PXImageOption>& option);
    // Withdraws the delegate from the key's waiting list; the download goes on.
    void cancelFetch(const std::string& key, const PXImageProtocol* Target);
    void removeFromFileAndCache(const std::string& key);

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    PXCacheManager& memoryCache() { return m_cache; }
    PXNetworkManager& networkManager() { return m_network; }
    bool isDownloading(const std::string& key) const;
    std::size_t waitingCount(const std::string& key) const;

    // The downloaded picture as the option asks for it: scaled, then rounded.
    static platform::Image prepare(const platform::Image& image, const PXImageOption& option);

private:
    struct Waiter {
        std::weak_ptr<PXImageProtocol> delegate;
        const PXImageProtocol* identity;
        std::shared_ptr<PXImageOption> option;
    };

    void startDownload(const std::shared_ptr<PXImageOption>& option);
    // Takes the delegate off every waiting list.
    void withdraw(const PXImageProtocol* delegate);
    void deliver(const std::string& key, const platform::Image& image, bool storePurgeable);
    // The asking round the key's download started in (PictureFailures).
    std::uint64_t finishDownload(const std::string& key);

    PXFileManager m_files;
    PXCacheManager m_cache;
    PXNetworkManager m_network;
    mutable std::mutex m_downloadLock;
    std::map<std::string, std::uint64_t> m_downloadQueue; // key → the round it started in
    mutable std::mutex m_waitingLock;
    std::map<std::string, std::vector<Waiter>> m_waitingQueue;
};
