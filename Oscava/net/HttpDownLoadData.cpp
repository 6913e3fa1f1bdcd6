#include "Oscava/net/HttpDownLoadData.h"

namespace oscava {
namespace {
constexpr double kTimeoutSeconds = 20;
} // namespace

HttpDownLoadData::HttpDownLoadData()
    : m_request(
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
    m_request.post(url, withData, andTag, kTimeoutSeconds);
}

void HttpDownLoadData::downLoadDataWithUrl(const std::string& url, int andTag) {
    m_request.get(url, andTag, std::nullopt);
}

} // namespace oscava
