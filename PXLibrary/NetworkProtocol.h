#pragma once

#include <cstdint>
#include <memory>

class NetworkHeader;

// The delegate contract of the request manager. Managers and records hold a delegate weakly
// through its handle: a delegate that is gone is never called, and a new object never inherits
// the registration of an old one at the same address (each handle has its own id).
class NetworkProtocol {
public:
    struct Handle {
        NetworkProtocol* delegate;
        std::uint64_t id;
    };

    NetworkProtocol();
    NetworkProtocol(const NetworkProtocol&);
    NetworkProtocol& operator=(const NetworkProtocol&);
    virtual ~NetworkProtocol();

    virtual void networkFinished(const std::shared_ptr<NetworkHeader>& header) = 0;
    virtual void networkFailed(const std::shared_ptr<NetworkHeader>& header) = 0;

    std::weak_ptr<const Handle> networkHandle() const;
    std::uint64_t networkId() const;

private:
    std::shared_ptr<const Handle> m_handle;
};
