#pragma once

#include <optional>
#include <string>

#include "Oscava/net/CardRequest.h"
#include "Oscava/net/HttpDownLoadDataDelegate.h"

namespace oscava {

struct CardWrite;

// The card module's request client: a form POST or a GET to a full URL through CardRequest, the
// reply bytes and the tag kept for the delegate, which is not owned.
class HttpDownLoadData final {
public:
    // The time-out of a form POST.
    static constexpr double kFormTimeoutSeconds = 20;

    // getTimeoutSeconds: the time-out of a plain GET; nothing keeps the HTTP client's default.
    explicit HttpDownLoadData(std::optional<double> getTimeoutSeconds = std::nullopt);
    HttpDownLoadData(const HttpDownLoadData&) = delete;
    HttpDownLoadData& operator=(const HttpDownLoadData&) = delete;

    // A form POST.
    void downLoadDataWithUrl(const std::string& url, const CardForm& withData, int andTag);
    // A plain GET without form fields.
    void downLoadDataWithUrl(const std::string& url, int andTag);

    // The reply bytes of the last request.
    const std::string& mData() const { return m_request.data(); }
    // The tag of the last request started.
    int mNumber() const { return m_request.tag(); }
    // The last request moved money or changed the card and failed after it went out whole (the
    // server may have done it): its row of CardWrites; nothing otherwise.
    const CardWrite* outcomeUnknown() const { return m_request.outcomeUnknown(); }
    HttpDownLoadDataDelegate* delegate() const { return m_delegate; }
    void setDelegate(HttpDownLoadDataDelegate* delegate) { m_delegate = delegate; }

private:
    HttpDownLoadDataDelegate* m_delegate = nullptr;
    std::optional<double> m_getTimeoutSeconds;
    CardRequest m_request;
};

} // namespace oscava
