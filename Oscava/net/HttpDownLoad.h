#pragma once

#include <string>

#include "Oscava/net/CardClient.h"
#include "Oscava/net/HttpDownLoadDelegate.h"

namespace oscava {

// The card module's request client under its older name (the transfer form and its account
// picker): a GET, too, times out after 20 seconds.
class HttpDownLoad final
    : public CardClient<HttpDownLoad, HttpDownLoadDelegate, &HttpDownLoadDelegate::downLoadFailed> {
public:
    HttpDownLoad() : CardClient(kGetTimeoutSeconds) {}

    void downLoadWithUrl(const std::string& url, const CardForm& withData, int andTag) {
        post(url, withData, andTag);
    }
    void downLoadWithUrl(const std::string& url, int andTag) { get(url, andTag); }
    const std::string& mDownLoadData() const { return data(); }
    HttpDownLoadDelegate* mDownLoadDelegate() const { return delegate(); }
    void setMDownLoadDelegate(HttpDownLoadDelegate* delegate) { setDelegate(delegate); }

private:
    static constexpr double kGetTimeoutSeconds = 20;
};

} // namespace oscava
