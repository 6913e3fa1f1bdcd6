/*
 * Sends forms and plain GETs through m_request with one shared time limit, and passes the outcome
 * to the delegate.
 */
#include "Oscava/net/HttpDownLoad.h"

namespace oscava {
namespace {
constexpr double kTimeoutSeconds = 20;
} // namespace

HttpDownLoad::HttpDownLoad()
    : m_request(
          [this] {
              // The delegate is read when the outcome arrives, so one set after sending still
              // hears it.
              if (m_delegate)
                  m_delegate->downLoadComplete(*this);
          },
          [this] {
              if (m_delegate)
                  m_delegate->downLoadFailed(*this);
          }) {}

void HttpDownLoad::downLoadWithUrl(const std::string& url, const CardForm& withData, int andTag) {
    m_request.post(url, withData, andTag, kTimeoutSeconds);
}

void HttpDownLoad::downLoadWithUrl(const std::string& url, int andTag) {
    m_request.get(url, andTag, kTimeoutSeconds);
}

} // namespace oscava
