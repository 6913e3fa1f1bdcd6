/*
 * Watches a write's request through a weak reference; a destroyed header counts as not pending.
 */
#include "PXLibrary/WriteAction.h"

#include "PXLibrary/NetworkHeader.h"

bool WriteAction::isPending() const {
    const auto header = m_header.lock();
    return header && header->hasRequest();
}

void WriteAction::track(const std::shared_ptr<NetworkHeader>& header) {
    m_header = header;
}
