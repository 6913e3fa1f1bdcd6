/*
 * Keeps shared objects in two maps under one mutex: m_cache for entries that may be purged and
 * m_unreleaseCache for pinned ones. Adding a purgeable object can trigger a sweep that drops
 * entries nobody else holds. Pictures take the same path, stored as type-erased pointers to their
 * pixel data.
 */
#include "PXLibrary/PXCacheManager.h"

#include "platform/Log.h"

PXCacheManager& PXCacheManager::sharedInstance() {
    static PXCacheManager instance;
    return instance;
}

std::shared_ptr<void> PXCacheManager::getObject(const std::string& key, std::uint32_t) const {
    if (key.empty()) {
        platform::Log::debug("CacheManager::getObject error: key is nil...");
        return nullptr;
    }
    std::lock_guard guard(m_lock);
    // The purgeable map is searched first, so its entry wins when a key was added once to each
    // map.
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    if (auto it = m_unreleaseCache.find(key); it != m_unreleaseCache.end())
        return it->second;
    return nullptr;
}

void PXCacheManager::addObject(std::shared_ptr<void> object, const std::string& Key, std::uint32_t,
                               bool AutoRelease) {
    if (Key.empty() || !object) {
        platform::Log::debug("CacheManager::addObject error: key or obj is nil...");
        return;
    }
    // The count is read under the lock, but the sweep waits until the block has released it:
    // releaseUnusedObjects locks the same non-recursive mutex. From the 40th purgeable entry on,
    // each further add sweeps again while held entries keep the count at 40 or more.
    std::size_t purgeable = 0;
    {
        std::lock_guard guard(m_lock);
        (AutoRelease ? m_cache : m_unreleaseCache)[Key] = std::move(object);
        purgeable = m_cache.size();
    }
    if (purgeable >= kPurgeThreshold)
        releaseUnusedObjects();
}

void PXCacheManager::removeObject(const std::string& key, std::uint32_t) {
    if (key.empty()) {
        platform::Log::debug("CacheManager::removeObject error: key is nil...");
        return;
    }
    std::lock_guard guard(m_lock);
    m_cache.erase(key);
    m_unreleaseCache.erase(key);
}

void PXCacheManager::releaseUnusedObjects() {
    std::lock_guard guard(m_lock);
    // A count of 1 is the map's own reference, so nobody outside uses the object.
    std::erase_if(m_cache, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

platform::Image PXCacheManager::getImage(const std::string& key, std::uint32_t Type) const {
    auto object = getObject(key, Type);
    if (!object)
        return {};
    return platform::Image(std::static_pointer_cast<const platform::detail::ImageData>(object));
}

void PXCacheManager::addImage(const platform::Image& image, const std::string& Key,
                              std::uint32_t Type, bool AutoRelease) {
    // Const is cast away only to fit the map's pointer type; getImage puts it back. A null pointer
    // is turned away by addObject.
    const auto& pixels = image.sharedData();
    addObject(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(pixels)), Key,
              Type, AutoRelease);
}

std::size_t PXCacheManager::purgeableCount() const {
    std::lock_guard guard(m_lock);
    return m_cache.size();
}

std::size_t PXCacheManager::pinnedCount() const {
    std::lock_guard guard(m_lock);
    return m_unreleaseCache.size();
}
