#pragma once

#include <string>

#include "Oscava/net/CardRequest.h"
#include "Oscava/net/HttpDownLoadDelegate.h"

namespace oscava {

// The older twin of HttpDownLoadData: the same requests, each with a time-out of 20 seconds.
class HttpDownLoad final {
public:
    HttpDownLoad();

    void downLoadWithUrl(const std::string& url, const CardForm& withData, int andTag);
    void downLoadWithUrl(const std::string& url, int andTag);

    const std::string& mDownLoadData() const { return m_request.data(); }
    int mNumber() const { return m_request.tag(); }
    // The last request moved money or changed the card (CardWrites) and failed after it went
    // out whole: the server may have done it.
    bool outcomeUnknown() const { return m_request.outcomeUnknown(); }
    HttpDownLoadDelegate* mDownLoadDelegate() const { return m_delegate; }
    void setMDownLoadDelegate(HttpDownLoadDelegate* delegate) { m_delegate = delegate; }

private:
    HttpDownLoadDelegate* m_delegate = nullptr;
    CardRequest m_request;
};

} // namespace oscava
