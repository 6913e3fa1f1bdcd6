#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/LifetimeGuard.h"
#include "platform/UserAction.h"

namespace oscava {

// Form fields of a card request, in sending order; a file part makes the form multipart.
using CardForm = std::vector<platform::FormField>;

// One request at a time to the card server. Starting a request cancels the one in flight, unless
// that one is a write (CardWrites): then the new one is not sent, and the control whose action
// sent the write shows busy until it ends. Destroying the object cancels silently. Redirects are
// followed within the request's origin only; one to another origin is a failure. The outcome
// always arrives later on the main thread, never from inside the starting call. A form that names
// the card owner with an empty number (kOwnerFields) is not sent: it fails.
class CardRequest final {
public:
    CardRequest(std::function<void()> onComplete, std::function<void()> onFailed);
    ~CardRequest();
    CardRequest(const CardRequest&) = delete;
    CardRequest& operator=(const CardRequest&) = delete;

    // The form fields that name the card owner: the card number and the student or staff number.
    static constexpr std::array<std::string_view, 2> kOwnerFields{"account", "sno"};

    // timeoutSeconds: nothing keeps the HTTP client's default.
    void post(const std::string& url, const CardForm& form, int tag,
              std::optional<double> timeoutSeconds);
    void get(const std::string& url, int tag, std::optional<double> timeoutSeconds);

    // The reply bytes of the last request (empty until it answers, and after a failure).
    const std::string& data() const { return m_data; }
    // The tag of the last request started.
    int tag() const { return m_tag; }
    // The last request was a write that failed after it went out whole: the server may have
    // acted on it.
    bool outcomeUnknown() const { return m_outcomeUnknown; }

private:
    void start(platform::HttpRequest request, int tag, bool write);
    void refuse(const std::string& url, int tag);
    void cancel();

    std::function<void()> m_onComplete;
    std::function<void()> m_onFailed;
    std::unique_ptr<platform::HttpClient> m_http;
    std::optional<platform::HttpClient::RequestId> m_inFlight;
    platform::LifetimeGuard m_lifetime; // reset when the request in flight is dropped
    std::string m_data;
    int m_tag = 0;
    bool m_writing = false; // the request in flight is a write
    platform::UserAction::Hold m_busy;
    bool m_outcomeUnknown = false;
};

} // namespace oscava
