#pragma once

#include <optional>
#include <string>

#include "Oscava/net/CardClient.h"
#include "Oscava/net/HttpDownLoadDataDelegate.h"

namespace oscava {

// The card module's request client, as nearly every screen names it: a GET keeps the HTTP
// client's default time-out.
class HttpDownLoadData final : public CardClient<HttpDownLoadData, HttpDownLoadDataDelegate,
                                                 &HttpDownLoadDataDelegate::downLoadFaild> {
public:
    HttpDownLoadData() : CardClient(std::nullopt) {}

    void downLoadDataWithUrl(const std::string& url, const CardForm& withData, int andTag) {
        post(url, withData, andTag);
    }
    void downLoadDataWithUrl(const std::string& url, int andTag) { get(url, andTag); }
    const std::string& mData() const { return data(); }
};

} // namespace oscava
