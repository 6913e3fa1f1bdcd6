#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class RecordAudioDelegate;

namespace platform {
class AudioPlayer;
class AudioRecorder;
} // namespace platform

// Records voice (8 kHz mono 16-bit linear PCM into a CAF file in the temporary folder) and plays
// AMR voice messages, one at a time.
class RecordAudio final {
public:
    static constexpr int kPlaying = 0;
    static constexpr int kStopped = 1;
    static constexpr int kDecodeFailed = 2;

    RecordAudio();
    ~RecordAudio();
    RecordAudio(const RecordAudio&) = delete;
    RecordAudio& operator=(const RecordAudio&) = delete;

    // Starts a recording into a new file named by the milliseconds since 1 January 2001; false
    // without a sound input.
    bool startRecord();
    // Ends the recording; its file's address (nothing when none was made).
    std::optional<std::filesystem::path> stopRecord();
    // The recorder while it records (its level meter), else nullptr.
    platform::AudioRecorder* recorder() const { return m_recorder.get(); }
    // Seconds of sound of the last recording.
    double recordedTime() const { return m_recordedTime; }
    const std::optional<std::filesystem::path>& recordedTmpFile() const {
        return m_recordedTmpFile;
    }

    // Seconds of sound of AMR data.
    static double getAudioTime(std::string_view amr);
    // A second play while one plays stops it.
    void play(std::string_view amr);
    void stopPlay();
    bool isPlaying() const;
    // WAVE data (8 kHz mono 16-bit) of AMR or 3GP data; nothing for empty or refused data.
    static std::optional<std::string> decodeAmr(std::string_view amr);

    void setDelegate(RecordAudioDelegate* delegate) { m_delegate = delegate; }

private:
    void sendStatus(int status);

    std::unique_ptr<platform::AudioRecorder> m_recorder;
    std::shared_ptr<platform::AudioPlayer> m_avPlayer;
    std::optional<std::filesystem::path> m_recordedTmpFile;
    double m_recordedTime = 0;
    RecordAudioDelegate* m_delegate = nullptr; // not retained
};
