/*
 * Wraps a CardRequest, giving forms a fixed time limit and GETs the one chosen at construction,
 * and turns its two callbacks into delegate calls.
 */
#include "Oscava/net/HttpDownLoadData.h"

namespace oscava {

// The callbacks capture this, which is why the class must stay uncopyable: a copy's request would
// report through the original object.
HttpDownLoadData::HttpDownLoadData(std::optional<double> getTimeoutSeconds)
    : m_getTimeoutSeconds(getTimeoutSeconds), m_request(
                                                  [this] {
                                                      if (m_delegate)
                                                          m_delegate->downLoadComplete(*this);
                                                  },
                                                  [this] {
                                                      if (m_delegate)
                                                          m_delegate->downLoadFaild(*this);
                                                  }) {}

void HttpDownLoadData::downLoadDataWithUrl(const std::string& url, const CardForm& withData,
                                           int andTag) {
    m_request.post(url, withData, andTag, kFormTimeoutSeconds);
}

void HttpDownLoadData::downLoadDataWithUrl(const std::string& url, int andTag) {
    // An empty limit passes through as it is, and CardRequest then leaves the HTTP client's
    // default alone.
    m_request.get(url, andTag, m_getTimeoutSeconds);
}

} // namespace oscava
