#pragma once

#include "PXLibrary/PXImageProtocol.h"
#include "platform/ui/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

class NetworkHeader;

// One picture fetch: the address, the file name of its download, and how it is prepared.
class PXImageOption final {
public:
    const std::string& key() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    const std::string& url() const { return m_url; }
    void setUrl(const std::string& url) { m_url = url; }
    platform::Size compressSize() const { return m_compressSize; }
    void setCompressSize(platform::Size size) { m_compressSize = size; }
    bool compress() const { return m_compress; }
    void setCompress(bool compress) { m_compress = compress; }
    bool releaseAutomatically() const { return m_releaseAutomatically; }
    void setReleaseAutomatically(bool release) { m_releaseAutomatically = release; }
    std::uint32_t cropType() const { return m_cropType; }
    void setCropType(std::uint32_t type) { m_cropType = type; }
    bool roundCorner() const { return m_roundCorner; }
    void setRoundCorner(bool round) { m_roundCorner = round; }

    // Not owned: a delegate that is gone is not called.
    std::shared_ptr<PXImageProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXImageProtocol> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<NetworkHeader> header() const { return m_header.lock(); }
    void setHeader(const std::shared_ptr<NetworkHeader>& header) { m_header = header; }

    // The key of the prepared picture in the memory cache, always derived from the address.
    std::string cacheKey() const;

private:
    std::string m_key;
    std::string m_url;
    platform::Size m_compressSize;
    bool m_compress = false;
    bool m_releaseAutomatically = true;
    std::uint32_t m_cropType = 0;
    bool m_roundCorner = false;
    std::weak_ptr<PXImageProtocol> m_delegate;
    std::weak_ptr<NetworkHeader> m_header;
};
