#include "Oscava/net/CardRequest.h"

#include <algorithm>

#include "Oscava/net/CardWrites.h"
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

CardRequest::CardRequest(std::function<void()> onComplete, std::function<void()> onFailed)
    : m_onComplete(std::move(onComplete)), m_onFailed(std::move(onFailed)) {}

CardRequest::~CardRequest() {
    cancel();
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
    start(std::move(request), tag, CardWrites::isWrite(url));
}

void CardRequest::get(const std::string& url, int tag, std::optional<double> timeoutSeconds) {
    platform::HttpRequest request;
    request.url = platform::escapedUrl(url);
    if (timeoutSeconds)
        request.timeoutSeconds = *timeoutSeconds;
    start(std::move(request), tag, false);
}

void CardRequest::refuse(const std::string& url, int tag) {
    if (m_inFlight && m_writing)
        return; // the write on its way keeps its outcome
    cancel();
    m_data.clear();
    m_tag = tag;
    platform::Log::debug("not sent " + url + ": the card owner's number is not known");
    platform::RunLoop::post([this, token = m_lifetime.token()] {
        if (token.expired())
            return;
        m_lifetime.reset();
        m_onFailed();
    });
}

void CardRequest::cancel() {
    if (m_http && m_inFlight)
        m_http->cancel(*m_inFlight);
    m_inFlight.reset();
    m_lifetime.reset();
    m_writing = false;
    m_busy.reset();
}

void CardRequest::start(platform::HttpRequest request, int tag, bool write) {
    if (m_inFlight && m_writing) {
        // Cancelling would not take it back from the server; its outcome still matters
        platform::Log::debug("card: not sent while a write is on its way: " + request.url);
        return;
    }
    cancel();
    m_data.clear();
    m_tag = tag;
    // The card server's forms and token never follow a redirect to another host.
    request.sameOriginRedirects = true;
    m_outcomeUnknown = false;
    m_writing = write;
    if (write)
        m_busy = platform::UserAction::holdBusy();
    if (!m_http)
        m_http = std::make_unique<platform::HttpClient>(1);
    // Each outcome goes through the run loop, so none arrives inside this call, and a
    // cancelled request's outcome is dropped even when it is already on its way.
    auto deliver = [this, token = m_lifetime.token()](std::function<void()> outcome) {
        platform::RunLoop::post([this, token, outcome = std::move(outcome)] {
            if (token.expired())
                return;
            m_inFlight.reset();
            m_lifetime.reset();
            m_writing = false;
            // What the outcome sends in turn holds the same control; it is ready again after
            const auto busy = std::move(m_busy);
            const platform::UserAction::Scope acting(busy);
            outcome();
        });
    };
    m_inFlight = m_http->send(
        std::move(request),
        [this, deliver](const platform::HttpResponse& response) {
            deliver([this, body = response.body] {
                m_data = body;
                m_onComplete();
            });
        },
        [this, deliver](const platform::HttpError& error) {
            deliver([this, unknown = m_writing && error.requestSent] {
                m_outcomeUnknown = unknown;
                m_onFailed();
            });
        });
}

} // namespace oscava
