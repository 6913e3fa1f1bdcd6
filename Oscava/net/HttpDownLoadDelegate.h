#pragma once

namespace oscava {

class HttpDownLoad;

// Receives the outcome of an HttpDownLoad request.
class HttpDownLoadDelegate {
public:
    virtual void downLoadComplete(HttpDownLoad& client) = 0;
    virtual void downLoadFailed(HttpDownLoad& client) = 0;

protected:
    ~HttpDownLoadDelegate() = default;
};

} // namespace oscava
