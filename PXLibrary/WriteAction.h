#pragma once

#include <memory>

class NetworkHeader;

// A button's write (a post, a save, a join, a delete): while the request it sent is pending,
// another tap sends nothing. One per write button of a screen.
class WriteAction final {
public:
    // Whether the write's last request still waits for its reply or failure.
    bool isPending() const;
    // The request the write sent, or the next step of the same write; nothing is allowed.
    void track(const std::shared_ptr<NetworkHeader>& header);

private:
    std::weak_ptr<NetworkHeader> m_header;
};
