/*
 * Handles a request record's ties to its delegate, its canceller and its sequel. The delegate is
 * reached through a weak handle, the canceller is guarded by a lock, and the sequel is used up by
 * its first run.
 */
#include "PXLibrary/NetworkHeader.h"

#include <utility>

NetworkProtocol* NetworkHeader::netDelegate() const {
    const auto handle = m_delegate.lock();
    return handle ? handle->delegate : nullptr;
}

void NetworkHeader::setNetDelegate(NetworkProtocol* delegate) {
    if (delegate) {
        m_delegate = delegate->networkHandle();
        m_delegateId = delegate->networkId();
    } else {
        m_delegate.reset();
        m_delegateId = 0;
    }
}

std::string NetworkHeader::failureMessage() const {
    if (m_outcomeUnknown)
        return {};
    // Reply type 2 is what NetworkManager::requestFailed sets; a message already stored takes
    // precedence.
    return m_msg.empty() && m_replyType == 2 ? std::string(kTransportFailure) : m_msg;
}

bool NetworkHeader::hasRequest() const {
    std::lock_guard lock(m_requestLock);
    return static_cast<bool>(m_cancelRequest);
}

void NetworkHeader::cancelRequest() {
    // Swapped out under the lock but called after it, so the canceller can take the manager's lock
    // without holding this one; a second call finds nothing to run.
    std::function<void()> cancel;
    {
        std::lock_guard lock(m_requestLock);
        cancel.swap(m_cancelRequest);
    }
    if (cancel)
        cancel();
}

void NetworkHeader::setRequest(std::function<void()> cancel) {
    std::lock_guard lock(m_requestLock);
    m_cancelRequest = std::move(cancel);
}

void NetworkHeader::runSequel(bool accepted) {
    if (const Sequel sequel = std::exchange(m_sequel, {}))
        sequel(*this, accepted);
}

std::optional<std::vector<std::shared_ptr<PXTableBean>>> NetworkHeader::dataBeans() const {
    if (!m_beanView)
        return std::nullopt;
    return m_beanView(m_data);
}
