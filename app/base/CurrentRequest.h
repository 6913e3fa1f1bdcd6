#pragma once

#include "PXLibrary/NetworkHeader.h"

#include <memory>

// The one request whose reply a screen still wants. A screen that lets the user switch tab,
// category, campus or date tracks each new request here and drops any reply that is not current,
// so an earlier choice's late reply never shows under the new one.
class CurrentRequest final {
public:
    void track(const std::shared_ptr<NetworkHeader>& header) { m_current = header; }
    void clear() { m_current.reset(); }
    bool isCurrent(const NetworkHeader& header) const {
        const auto current = m_current.lock();
        return current && current.get() == &header;
    }

private:
    std::weak_ptr<NetworkHeader> m_current;
};
