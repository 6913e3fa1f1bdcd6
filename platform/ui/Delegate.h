#pragma once

#include "platform/LifetimeGuard.h"

namespace platform {

// Base of the delegate roles (alert, table, scroll view delegates). A view holds its delegate as a
// DelegateRef, which turns null once the delegate is gone, so no call reaches a destroyed object.
class DelegateAnchor {
public:
    DelegateAnchor() = default;
    DelegateAnchor(const DelegateAnchor&) {}
    DelegateAnchor& operator=(const DelegateAnchor&) { return *this; }
    virtual ~DelegateAnchor() = default;
    LifetimeGuard::Token anchor() const { return m_lifetime.token(); }

private:
    LifetimeGuard m_lifetime;
};

template <typename T> class DelegateRef {
public:
    DelegateRef() = default;
    DelegateRef(T* delegate) : m_ptr(delegate) {
        if (delegate)
            m_anchor = static_cast<const DelegateAnchor*>(delegate)->anchor();
    }
    T* get() const { return m_anchor.expired() ? nullptr : m_ptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_ptr = nullptr;
    LifetimeGuard::Token m_anchor;
};

} // namespace platform
