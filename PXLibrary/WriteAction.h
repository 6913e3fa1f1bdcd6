#pragma once

#include <memory>

class NetworkHeader;

// A write that no other one may follow while it is pending, even with other values: a second
// picture chosen while the avatar uploads, another choice of the same field. The same write (the
// same value) is already refused by the guard of writes on their way (WritesOnTheirWay), which
// also shows its button busy; this is only for what differs.
class WriteAction final {
public:
    // Whether the write's last request still waits for its reply or failure.
    bool isPending() const;
    // The request the write sent, or the next step of the same write; nothing is allowed.
    void track(const std::shared_ptr<NetworkHeader>& header);

private:
    std::weak_ptr<NetworkHeader> m_header;
};
