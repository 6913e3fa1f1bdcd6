#pragma once

#include "tools/standin/StandinServer.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

namespace test {

using standin::RecordedPart;
using standin::RecordedRequest;
using standin::Reply;

// The in-process HTTP stand-in of the tests: 127.0.0.1, an ephemeral port, its own thread.
class HttpStandin final : public standin::StandinServer {
public:
    HttpStandin();

    // Turns the run loop until count requests arrived in all, or timeoutSeconds passed.
    bool waitForRequests(std::size_t count, double timeoutSeconds = 10);
    // Turns the run loop until count handlers are held in holdUntilReleased().
    bool waitForHeld(std::size_t count, double timeoutSeconds = 10);
    // From now on the requests to path that held() picks wait for release(), then get the answer
    // of the handler path has now; the others get it at once.
    void holdWhen(const std::string& path, std::function<bool(const RecordedRequest&)> held);
    // The body of the last answer a held request got.
    std::string lastHeldAnswer() const;

private:
    mutable std::mutex m_heldAnswerLock;
    std::string m_heldAnswer;
};

} // namespace test
