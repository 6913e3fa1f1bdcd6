#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HttpClient.h"

namespace oscava {

// Form fields of a card request, in sending order; a file part makes the form multipart.
using CardForm = std::vector<platform::FormField>;

struct CardWrite;

// One request at a time to the card server. Starting a request cancels the one in flight, unless
// that one is a write (CardWrites): then the new one is not sent. A write starts among the writes
// on their way (WritesOnTheirWay, keyed by this object, the address and the form), so the control
// whose action sent it shows busy until it ends. Destroying the object cancels a read silently; a
// write on its way goes on, kept by WritesOnTheirWay, which tells the user its outcome in the
// words of its row. Redirects are followed within the request's
// origin only; one to another origin is a failure. The outcome always arrives later on the main
// thread, never from inside the starting call. A form that names the card owner with an empty
// number (kOwnerFields) is not sent: it fails.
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
    // The last request was a write that failed after it went out whole (the server may have
    // acted on it): its row; nothing otherwise.
    const CardWrite* outcomeUnknown() const { return m_outcomeUnknown; }

private:
    // A request on its way and whom its outcome goes to.
    struct Flight;
    // What came of a flight: the reply body, or a failure and whether the request went out whole.
    struct Landing {
        std::optional<std::string> body;
        bool sent = false;
    };

    void start(platform::HttpRequest request, int tag, const CardWrite* write);
    void refuse(const std::string& url, int tag);
    void cancel();
    // Hands the landing of flight over on the main thread, later.
    static void land(std::weak_ptr<Flight> flight, Landing landing);
    void landed(Landing landing);
    // The outcome of a write whose request object has gone.
    static void tellUnheard(Flight& flight, const Landing& landing);

    std::function<void()> m_onComplete;
    std::function<void()> m_onFailed;
    std::unique_ptr<platform::HttpClient> m_http;
    std::shared_ptr<Flight> m_flight; // the request in flight
    std::string m_data;
    int m_tag = 0;
    const CardWrite* m_outcomeUnknown = nullptr;
    // Who asks, in the key of its writes; it outlives the object in the writes that go on.
    std::shared_ptr<const int> m_asker = std::make_shared<const int>(0);
};

} // namespace oscava
