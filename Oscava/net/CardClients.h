#pragma once

#include <map>
#include <memory>

namespace oscava {

// A screen's card clients by request tag (its dataDict): one client a tag, made on first use
// with the screen as its delegate and kept, so that requests with different tags run side by
// side and report independently.
template <class Client> class CardClients {
public:
    template <class Delegate> Client& forTag(int tag, Delegate* delegate) {
        auto& client = m_clients[tag];
        if (!client)
            client = std::make_unique<Client>();
        client->setDelegate(delegate);
        return *client;
    }
    void clear() { m_clients.clear(); }

private:
    std::map<int, std::unique_ptr<Client>> m_clients;
};

} // namespace oscava
