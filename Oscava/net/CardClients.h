#pragma once

#include <map>
#include <memory>

#include "Oscava/net/HttpDownLoadData.h"

namespace oscava {

// A screen's card clients by request tag (its dataDict): one client a tag, made on first use
// with the screen as its delegate and kept, so that requests with different tags run side by
// side and report independently.
class CardClients final {
public:
    HttpDownLoadData& forTag(int tag, HttpDownLoadDataDelegate* delegate);
    void clear() { m_clients.clear(); }

private:
    std::map<int, std::unique_ptr<HttpDownLoadData>> m_clients;
};

} // namespace oscava
