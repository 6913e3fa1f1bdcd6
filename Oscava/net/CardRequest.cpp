#include "Oscava/net/CardRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/RunLoop.h"

namespace oscava {
namespace {

bool staysInUrl(unsigned char c) {
    static constexpr std::string_view kKept = "-_.!~*'();/?:@&=+$,#";
    return std::isalnum(c) != 0 || kKept.find(static_cast<char>(c)) != std::string_view::npos;
}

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

std::string CardRequest::escapedUrl(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(url.size());
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (staysInUrl(c)) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        }
    }
    return escaped;
}

void CardRequest::post(const std::string& url, const CardForm& form, int tag,
                       std::optional<double> timeoutSeconds) {
    if (namesNobody(form)) {
        refuse(url, tag);
        return;
    }
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.url = escapedUrl(url);
    request.form = form;
    if (timeoutSeconds)
        request.timeoutSeconds = *timeoutSeconds;
    start(std::move(request), tag);
}

void CardRequest::get(const std::string& url, int tag, std::optional<double> timeoutSeconds) {
    platform::HttpRequest request;
    request.url = escapedUrl(url);
    if (timeoutSeconds)
        request.timeoutSeconds = *timeoutSeconds;
    start(std::move(request), tag);
}

void CardRequest::refuse(const std::string& url, int tag) {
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
}

void CardRequest::start(platform::HttpRequest request, int tag) {
    cancel();
    m_data.clear();
    m_tag = tag;
    // The card server's forms and token never follow a redirect to another host.
    request.sameOriginRedirects = true;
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
        [this, deliver](const platform::HttpError&) { deliver([this] { m_onFailed(); }); });
}

} // namespace oscava
