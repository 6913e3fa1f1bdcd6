/*
 * Fetches a voice file on a detached thread and hands its bytes to the callback through the run
 * loop. The thread shares ownership of the state block and never touches the object itself, so the
 * object may be destroyed while a fetch is running.
 */
#include "UI/IM/screens/VoiceDownload.h"

#include "PXLibrary/PXUtil.h"
#include "platform/Configuration.h"
#include "platform/RunLoop.h"

#include <fstream>
#include <sstream>
#include <thread>

VoiceDownload::VoiceDownload() : m_state(std::make_shared<State>()) {}

VoiceDownload::~VoiceDownload() {
    // A fetch under way ends on its own (its transfer has a time-out) and answers nobody
    m_state->alive = false;
}

int VoiceDownload::pending() const {
    return m_state->pending;
}

void VoiceDownload::fetch(const std::string& path, Done done) {
    ++m_state->pending;
    std::thread([state = m_state, path, done = std::move(done),
                 base = platform::Configuration::shared().chatMediaBase()]() mutable {
        const auto file = PXUtil::fetchFileToDocuments(path, base);
        Outcome outcome = Outcome::Failed;
        std::string bytes;
        if (file.result == PXUtil::DocumentsFile::Result::Empty) {
            outcome = Outcome::Empty;
        } else if (file.result == PXUtil::DocumentsFile::Result::Stored) {
            std::ifstream in(file.path, std::ios::binary);
            std::stringstream read;
            read << in.rdbuf();
            bytes = read.str();
            // A file that could not be opened leaves the stream failed, which separates Failed
            // from a file that is really empty.
            outcome = in ? (bytes.empty() ? Outcome::Empty : Outcome::Ready) : Outcome::Failed;
        }
        platform::RunLoop::post([state, outcome, bytes = std::move(bytes), done = std::move(done)] {
            // Counted down even when the object is gone, and before done runs, so done sees a
            // count without its own fetch.
            --state->pending;
            if (state->alive)
                done(outcome, bytes);
        });
    }).detach();
}
