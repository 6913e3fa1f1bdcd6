/*
 * Gives each delegate object a handle holding its address and a number from one process-wide
 * counter. Only weak pointers to the handle are given out, so they expire with the owner.
 */
#include "PXLibrary/NetworkProtocol.h"

#include <atomic>

namespace {
std::shared_ptr<const NetworkProtocol::Handle> makeHandle(NetworkProtocol* owner) {
    static std::atomic<std::uint64_t> nextId{1};
    return std::make_shared<const NetworkProtocol::Handle>(
        NetworkProtocol::Handle{owner, nextId.fetch_add(1)});
}
} // namespace

NetworkProtocol::NetworkProtocol() : m_handle(makeHandle(this)) {}

// A copy is another delegate: it gets its own handle.
NetworkProtocol::NetworkProtocol(const NetworkProtocol&) : m_handle(makeHandle(this)) {}

// Keeps the handle this object already has, so its id and whatever was registered under it survive
// the assignment.
NetworkProtocol& NetworkProtocol::operator=(const NetworkProtocol&) {
    return *this;
}

NetworkProtocol::~NetworkProtocol() = default;

std::weak_ptr<const NetworkProtocol::Handle> NetworkProtocol::networkHandle() const {
    return m_handle;
}

std::uint64_t NetworkProtocol::networkId() const {
    return m_handle->id;
}
