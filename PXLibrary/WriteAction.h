#pragma once

#include <memory>

class NetworkHeader;

// A write that no other one may follow while it is pending, even with other values: a second
// picture chosen while the avatar uploads, another choice of the same field. The request manager
// already refuses the same write again and shows its button busy (NetworkManager::writes); this
// is only for what differs.
class WriteAction final {
public:
    // Whether the write's last request still waits for its reply or failure.
    bool isPending() const;
    // The request the write sent, or the next step of the same write; nothing is allowed.
    void track(const std::shared_ptr<NetworkHeader>& header);

private:
    std::weak_ptr<NetworkHeader> m_header;
};
