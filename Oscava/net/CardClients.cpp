/*
 * Finds or makes the client kept under a tag and points it at the caller's delegate each time.
 */
#include "Oscava/net/CardClients.h"

namespace oscava {

HttpDownLoadData& CardClients::forTag(int tag, HttpDownLoadDataDelegate* delegate) {
    auto& client = m_clients[tag];
    if (!client)
        client = std::make_unique<HttpDownLoadData>();
    client->setDelegate(delegate);
    return *client;
}

} // namespace oscava
