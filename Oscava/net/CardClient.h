#pragma once

#include <optional>
#include <string>

#include "Oscava/net/CardRequest.h"

namespace oscava {

// The card module's one request client, behind both names its screens use (HttpDownLoadData and
// its older twin HttpDownLoad): a form POST or a GET to a full URL through CardRequest, the reply
// bytes and the tag kept for the delegate, which is not owned. Self is the named client handed to
// the delegate; failed is the delegate's failure operation, spelt differently under each name.
template <class Self, class Delegate, void (Delegate::*failed)(Self&)> class CardClient {
public:
    CardClient(const CardClient&) = delete;
    CardClient& operator=(const CardClient&) = delete;

    // The tag of the last request started.
    int mNumber() const { return m_request.tag(); }
    // The last request moved money or changed the card and failed after it went out whole (the
    // server may have done it): its row of CardWrites; nothing otherwise.
    const CardWrite* outcomeUnknown() const { return m_request.outcomeUnknown(); }
    Delegate* delegate() const { return m_delegate; }
    void setDelegate(Delegate* delegate) { m_delegate = delegate; }

protected:
    // getTimeoutSeconds: the time-out of a plain GET; nothing keeps the HTTP client's default.
    explicit CardClient(std::optional<double> getTimeoutSeconds)
        : m_getTimeoutSeconds(getTimeoutSeconds), m_request(
                                                      [this] {
                                                          if (m_delegate)
                                                              m_delegate->downLoadComplete(self());
                                                      },
                                                      [this] {
                                                          if (m_delegate)
                                                              (m_delegate->*failed)(self());
                                                      }) {}
    ~CardClient() = default;

    // A form POST with a time-out of 20 seconds.
    void post(const std::string& url, const CardForm& form, int tag) {
        m_request.post(url, form, tag, kFormTimeoutSeconds);
    }
    // A plain GET without form fields.
    void get(const std::string& url, int tag) { m_request.get(url, tag, m_getTimeoutSeconds); }
    // The reply bytes of the last request.
    const std::string& data() const { return m_request.data(); }

private:
    static constexpr double kFormTimeoutSeconds = 20;

    Self& self() { return static_cast<Self&>(*this); }

    Delegate* m_delegate = nullptr;
    std::optional<double> m_getTimeoutSeconds;
    CardRequest m_request;
};

} // namespace oscava
