#pragma once

#include "platform/ui/Image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// An object cache keyed by text: purgeable objects, dropped once nothing else holds them after
// the cache reaches 40 of them, and pinned ones, never dropped. Safe to use from any thread.
// The type tag only documents the caller's use (0 pictures, 5 list tables).
class PXCacheManager {
public:
    static constexpr std::size_t kPurgeThreshold = 40;

    PXCacheManager() = default;
    virtual ~PXCacheManager() = default;
    PXCacheManager(const PXCacheManager&) = delete;
    PXCacheManager& operator=(const PXCacheManager&) = delete;

    static PXCacheManager& sharedInstance();

    std::shared_ptr<void> getObject(const std::string& key, std::uint32_t Type) const;
    void addObject(std::shared_ptr<void> object, const std::string& Key, std::uint32_t Type,
                   bool AutoRelease);
    void removeObject(const std::string& key, std::uint32_t Type);
    void releaseUnusedObjects();

    // Pictures: held by their pixels, so a picture shown anywhere counts as held.
    platform::Image getImage(const std::string& key, std::uint32_t Type) const;
    void addImage(const platform::Image& image, const std::string& Key, std::uint32_t Type,
                  bool AutoRelease);

    std::size_t purgeableCount() const;
    std::size_t pinnedCount() const;

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::shared_ptr<void>> m_cache;
    std::map<std::string, std::shared_ptr<void>> m_unreleaseCache;
};
