/*
 * Records voice into temporary files and plays AMR data by decoding it to WAVE in memory. Recorder
 * and player exist only while in use, so a null pointer means idle. Playback changes go through
 * sendStatus, which informs the delegate and also releases the player.
 */
#include "UI/IM/screens/RecordAudio.h"

#include "UI/IM/service/AmrCodec.h"
#include "UI/IM/screens/RecordAudioDelegate.h"
#include "platform/DateFormatter.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/WaveFile.h"

#include <cmath>

namespace {

// Seconds from 1970 to 1 January 2001, the platform's reference date.
constexpr double kReferenceDate = 978307200;
// Shared by the recorder and by decodeAmr; a rate other than the codec's would make decoded voices
// play at the wrong speed.
constexpr platform::AudioFormat kVoice{.sampleRate = AmrCodec::kSampleRate, .channels = 1};

} // namespace

RecordAudio::RecordAudio() = default;

RecordAudio::~RecordAudio() {
    // Cleared first, so that stopPlay() below releases the player without calling the delegate
    // during destruction.
    m_delegate = nullptr;
    stopRecord();
    stopPlay();
}

bool RecordAudio::startRecord() {
    // Half a second after the reference date, for example, gives the file name "500.caf".
    const auto millis = static_cast<long long>(
        std::floor((platform::DateFormatter::now() - kReferenceDate) * 1000));
    const auto file = platform::Paths::temporary() / (std::to_string(millis) + ".caf");
    m_recorder = std::make_unique<platform::AudioRecorder>(file, kVoice);
    if (!m_recorder->record()) {
        m_recorder.reset();
        return false;
    }
    m_recordedTmpFile = file;
    platform::Log::debug("recording into " + file.string());
    return true;
}

std::optional<std::filesystem::path> RecordAudio::stopRecord() {
    if (!m_recorder)
        return std::nullopt;
    m_recorder->stop();
    // The length is copied out here because the recorder is released next.
    m_recordedTime = m_recorder->currentTime();
    m_recorder.reset();
    return m_recordedTmpFile;
}

double RecordAudio::getAudioTime(std::string_view amr) {
    return AmrCodec::duration(amr);
}

std::optional<std::string> RecordAudio::decodeAmr(std::string_view amr) {
    if (amr.empty())
        return std::nullopt;
    auto decoded = AmrCodec::decode(amr);
    if (decoded.status != AmrFile::Status::Ok)
        return std::nullopt;
    return platform::WaveFile::write({.format = kVoice, .samples = std::move(decoded.pcm)});
}

bool RecordAudio::isPlaying() const {
    return m_avPlayer && m_avPlayer->isPlaying();
}

void RecordAudio::play(std::string_view amr) {
    // Acts as a toggle: while a player exists the new data is ignored, so switching to another
    // message takes a second call.
    if (m_avPlayer) {
        stopPlay();
        return;
    }
    const auto wave = decodeAmr(amr);
    if (!wave) {
        sendStatus(kDecodeFailed);
        return;
    }
    m_avPlayer = platform::AudioPlayer::make(*wave);
    if (!m_avPlayer || !m_avPlayer->play()) {
        // Also drops a player that failed to start; otherwise the next play() would be taken for a
        // stop.
        sendStatus(kStopped);
        return;
    }
    m_avPlayer->setFinished([this] { sendStatus(kStopped); });
    sendStatus(kPlaying);
}

void RecordAudio::stopPlay() {
    if (m_avPlayer)
        sendStatus(kStopped);
}

void RecordAudio::sendStatus(int status) {
    if (m_delegate)
        m_delegate->RecordStatus(status);
    if (status != kPlaying && m_avPlayer) {
        m_avPlayer->stop();
        m_avPlayer.reset();
    }
}
