#pragma once

namespace oscava {

class HttpDownLoadData;

// Receives the outcome of an HttpDownLoadData request.
class HttpDownLoadDataDelegate {
public:
    virtual void downLoadComplete(HttpDownLoadData& client) = 0;
    virtual void downLoadFaild(HttpDownLoadData& client) = 0;

protected:
    ~HttpDownLoadDataDelegate() = default;
};

} // namespace oscava
