#include "Oscava/net/CardRequest.h"

#include <algorithm>

#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardWrites.h"
#include "PXLibrary/WritesOnTheirWay.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/UrlEscape.h"

namespace oscava {
namespace {

bool namesNobody(const CardForm& form) {
    return std::any_of(form.begin(), form.end(), [](const platform::FormField& field) {
        const auto& owner = CardRequest::kOwnerFields;
        return !field.isFile && field.value.empty() &&
               std::find(owner.begin(), owner.end(), field.name) != owner.end();
    });
}

} // namespace

struct CardRequest::Flight {
    Flight(CardRequest* to, const CardWrite* sent, std::optional<WritesOnTheirWay::Write> started)
        : request(to), write(sent), onItsWay(std::move(started)) {}

    CardRequest* request;   // whom the outcome goes to; nothing once it has gone
    const CardWrite* write; // nothing for a read
    std::optional<WritesOnTheirWay::Write> onItsWay; // a write's, until its outcome comes
    std::optional<platform::HttpClient::RequestId> id;
    // Once its request object has gone: the client it goes on.
    std::unique_ptr<platform::HttpClient> http;
};

CardRequest::CardRequest(std::function<void()> onComplete, std::function<void()> onFailed)
    : m_onComplete(std::move(onComplete)), m_onFailed(std::move(onFailed)) {}

CardRequest::~CardRequest() {
    if (!m_flight || !m_flight->write) {
        cancel();
        return;
    }
    // Cancelling would not take it back from the server: it goes on, and the owner of writes on
    // their way tells what became of it
    platform::Log::debug(std::string("card: ") + m_flight->write->name +
                         " goes on without its screen");
    m_flight->request = nullptr;
    m_flight->http = std::move(m_http);
    m_flight->onItsWay->keep(m_flight);
}

void CardRequest::post(const std::string& url, const CardForm& form, int tag,
                       std::optional<double> timeoutSeconds) {
    if (namesNobody(form)) {
        refuse(url, tag);
        return;
    }
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.url = platform::escapedUrl(url);
    request.form = form;
    if (timeoutSeconds)
        request.timeoutSeconds = *timeoutSeconds;
    start(std::move(request), tag, CardWrites::find(url));
}

void CardRequest::get(const std::string& url, int tag, std::optional<double> timeoutSeconds) {
    platform::HttpRequest request;
    request.url = platform::escapedUrl(url);
    if (timeoutSeconds)
        request.timeoutSeconds = *timeoutSeconds;
    start(std::move(request), tag, nullptr);
}

void CardRequest::refuse(const std::string& url, int tag) {
    if (m_flight && m_flight->write)
        return; // the write on its way keeps its outcome
    cancel();
    m_data.clear();
    m_tag = tag;
    platform::Log::debug("not sent " + url + ": the card owner's number is not known");
    m_flight = std::make_shared<Flight>(this, nullptr, std::nullopt);
    land(m_flight, {});
}

void CardRequest::cancel() {
    if (m_http && m_flight && m_flight->id)
        m_http->cancel(*m_flight->id);
    m_flight.reset();
}

void CardRequest::start(platform::HttpRequest request, int tag, const CardWrite* write) {
    if (m_flight && m_flight->write) {
        // Cancelling would not take it back from the server; its outcome still matters
        platform::Log::debug("card: not sent while a write is on its way: " + request.url);
        return;
    }
    std::optional<WritesOnTheirWay::Write> onItsWay;
    if (write) {
        onItsWay = WritesOnTheirWay::shared().start(WritesOnTheirWay::Key::of(m_asker, request));
        if (!onItsWay)
            return;
    }
    cancel();
    m_data.clear();
    m_tag = tag;
    // The card server's forms and token never follow a redirect to another host.
    request.sameOriginRedirects = true;
    m_outcomeUnknown = nullptr;
    if (!m_http)
        m_http = std::make_unique<platform::HttpClient>(1);
    m_flight = std::make_shared<Flight>(this, write, std::move(onItsWay));
    const std::weak_ptr<Flight> flight = m_flight;
    m_flight->id = m_http->send(
        std::move(request),
        [flight](const platform::HttpResponse& response) { land(flight, {.body = response.body}); },
        [flight](const platform::HttpError& error) {
            land(flight, {.body = std::nullopt, .sent = error.requestSent});
        });
}

void CardRequest::land(std::weak_ptr<Flight> flight, Landing landing) {
    // Through the run loop, so none arrives inside the starting call, and a cancelled request's
    // outcome is dropped even when it is already on its way.
    platform::RunLoop::post([flight = std::move(flight), landing = std::move(landing)] {
        const auto arrived = flight.lock();
        if (!arrived)
            return;
        if (arrived->request)
            arrived->request->landed(landing);
        else
            tellUnheard(*arrived, landing);
    });
}

void CardRequest::landed(Landing landing) {
    const CardWrite* write = m_flight->write;
    // What the outcome sends in turn holds the same control; it is ready again after
    const auto busy = WritesOnTheirWay::Write::end(m_flight->onItsWay);
    m_flight.reset();
    const platform::UserAction::Scope acting(busy);
    if (landing.body) {
        m_data = std::move(*landing.body);
        m_onComplete();
    } else {
        m_outcomeUnknown = landing.sent ? write : nullptr;
        m_onFailed();
    }
}

void CardRequest::tellUnheard(Flight& flight, const Landing& landing) {
    const CardWrite& write = *flight.write;
    // A reply that says nothing readable leaves the outcome as unknown as no reply
    const std::string message =
        landing.body ? CardJson::message(CardJson::parse(*landing.body), write.outcomeUnknown)
                     : (landing.sent ? write.outcomeUnknown : write.failure);
    auto& writes = WritesOnTheirWay::shared();
    const std::string user = writes.waitsFor(flight.onItsWay->sender());
    WritesOnTheirWay::Write::end(flight.onItsWay);
    writes.tell({.title = write.name, .message = message, .user = user});
}

} // namespace oscava
