/*
 * Turns the run loop until a marker sets a shared flag; the marker is a posted call, a timer or an
 * HTTP request. Each function returns false if the flag is still unset after kPatience seconds, so
 * a test must check the result before it concludes that nothing happened.
 */
#include "tests/support/Barriers.h"

#include "platform/HttpClient.h"
#include "platform/RunLoop.h"
#include "tests/support/HttpStandin.h"

#include <memory>

namespace test {
namespace {
// Generous: the machine may be busy.
constexpr double kPatience = 30;
} // namespace

bool runPosted() {
    auto reached = std::make_shared<bool>(false); // the marker may outlive a timed-out wait
    platform::RunLoop::post([reached] { *reached = true; });
    return platform::RunLoop::runUntil([&] { return *reached; }, kPatience);
}

bool runTimersDueWithin(double seconds) {
    auto fired = std::make_shared<bool>(false);
    const auto marker = platform::Timer::scheduled(seconds, false, [fired] { *fired = true; });
    return platform::RunLoop::runUntil([&] { return *fired; }, kPatience);
}

bool runRoundTrip(const HttpStandin& standin) {
    auto answered = std::make_shared<bool>(false);
    platform::HttpClient client(1);
    platform::HttpRequest marker;
    marker.url = standin.url("/marker");
    client.send(
        marker, [answered](const platform::HttpResponse&) { *answered = true; },
        [answered](const platform::HttpError&) { *answered = true; });
    // runPosted() must come second, since the answer's handlers may post calls of their own; after
    // a time-out it is skipped.
    return platform::RunLoop::runUntil([&] { return *answered; }, kPatience) && runPosted();
}

} // namespace test
