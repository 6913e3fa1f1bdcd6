#pragma once

#include <string>

#include "Oscava/net/CardRequest.h"
#include "Oscava/net/HttpDownLoadDataDelegate.h"

namespace oscava {

// The card module's request client: a form POST to a full URL, the reply bytes kept for the
// delegate with the request's tag. The delegate is not owned.
class HttpDownLoadData final {
public:
    HttpDownLoadData();

    // A form POST with a time-out of 20 seconds.
    void downLoadDataWithUrl(const std::string& url, const CardForm& withData, int andTag);
    // A plain GET without form fields, on the HTTP client's default time-out.
    void downLoadDataWithUrl(const std::string& url, int andTag);

    const std::string& mData() const { return m_request.data(); }
    int mNumber() const { return m_request.tag(); }
    // The last request moved money or changed the card (CardWrites) and failed after it went
    // out whole: the server may have done it.
    bool outcomeUnknown() const { return m_request.outcomeUnknown(); }
    HttpDownLoadDataDelegate* delegate() const { return m_delegate; }
    void setDelegate(HttpDownLoadDataDelegate* delegate) { m_delegate = delegate; }

private:
    HttpDownLoadDataDelegate* m_delegate = nullptr;
    CardRequest m_request;
};

} // namespace oscava
