#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// The voice file of a message, fetched once from the chat media server into the Documents folder
// and read there, on a thread of its own; the answer comes on the main thread while this object
// lives.
class VoiceDownload final {
public:
    enum class Outcome {
        Ready,  // the file's bytes
        Empty,  // the server answered nothing
        Failed, // no answer, a refused path, or an unreadable file
    };
    using Done = std::function<void(Outcome outcome, const std::string& amr)>;

    VoiceDownload();
    ~VoiceDownload();
    VoiceDownload(const VoiceDownload&) = delete;
    VoiceDownload& operator=(const VoiceDownload&) = delete;

    void fetch(const std::string& path, Done done);
    // Fetches begun and not answered yet.
    int pending() const;

private:
    struct State {
        std::atomic<bool> alive = true;
        std::atomic<int> pending = 0;
    };
    std::shared_ptr<State> m_state;
};
