#include "tests/support/HttpStandin.h"

#include "platform/RunLoop.h"

namespace test {

HttpStandin::HttpStandin() : standin::StandinServer(0) {}

bool HttpStandin::waitForRequests(std::size_t count, double timeoutSeconds) {
    return platform::RunLoop::runUntil([&] { return requestCount() >= count; }, timeoutSeconds);
}

bool HttpStandin::waitForHeld(std::size_t count, double timeoutSeconds) {
    return platform::RunLoop::runUntil([&] { return heldCount() >= count; }, timeoutSeconds);
}

void HttpStandin::holdWhen(const std::string& path,
                           std::function<bool(const RecordedRequest&)> held) {
    // The present handler is looked up here, before the new one takes its place; looked up inside
    // the lambda it would be the lambda itself.
    on(path, [this, held = std::move(held), answer = handlerFor(path)](const auto& request) {
        if (!held(request))
            return answer ? answer(request) : Reply::notFound();
        holdUntilReleased();
        // The answer is made after the hold, so it reflects the handler's state at the release,
        // not at the arrival of the request.
        Reply reply = answer ? answer(request) : Reply::notFound();
        const std::lock_guard lock(m_heldAnswerLock);
        m_heldAnswer = reply.body;
        return reply;
    });
}

std::string HttpStandin::lastHeldAnswer() const {
    const std::lock_guard lock(m_heldAnswerLock);
    return m_heldAnswer;
}

} // namespace test
