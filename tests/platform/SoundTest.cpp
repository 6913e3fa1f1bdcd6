// Sound files, the recorder fed by a file input and the player into a recording sink.
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/CafFile.h"
#include "platform/media/FileAudioSource.h"
#include "platform/media/WaveFile.h"
#include "tests/support/HangWatch.h"
#include "tests/support/doubles/RecordingAudioSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using platform::AudioFormat;
using platform::PcmAudio;

// At 8000 samples a second in one channel, a sample count divided by 8000 is the length in
// seconds.
constexpr AudioFormat kVoice{.sampleRate = 8000, .channels = 1};

// Makes a sawtooth from -10000 to at most 9999, so that lost, repeated or swapped samples show in
// a comparison. With step 7, sample 0 is -10000, sample 1 is -9993, and sample 2858 wraps round to
// -9994.
PcmAudio ramp(std::size_t count, int step = 7) {
    PcmAudio audio{.format = kVoice, .samples = std::vector<std::int16_t>(count)};
    for (std::size_t i = 0; i < count; ++i)
        audio.samples[i] = static_cast<std::int16_t>(static_cast<int>(i) * step % 20000 - 10000);
    return audio;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the sound
// readers refuse.
std::string contents(const std::filesystem::path& file) {
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

} // namespace

TEST(SoundFiles, WaveAndCafCarryTheirSamplesAndRefuseDamage) {
    const auto audio = ramp(801);
    const std::string wave = platform::WaveFile::write(audio);
    // The header takes 48 bytes: 12 for RIFF and WAVE, 8 + 20 for the fmt chunk and 8 for the head
    // of the data chunk. The 801 samples add two bytes each, 1650 in all.
    ASSERT_EQ(wave.size(), 48 + 801 * 2u);
    // The size is little-endian, 0x14 = 20. The explicit length 8 is needed because the literal
    // holds zero bytes, at which a plain C string would end.
    EXPECT_EQ(wave.substr(12, 8), std::string("fmt \x14\0\0\0", 8)) << "a 20-byte fmt chunk";
    EXPECT_EQ(wave.substr(40, 4), "data");
    const auto waveBack = platform::WaveFile::read(wave);
    ASSERT_TRUE(waveBack);
    EXPECT_EQ(waveBack->format, kVoice);
    EXPECT_EQ(waveBack->samples, audio.samples);

    const std::string bytes(reinterpret_cast<const char*>(audio.samples.data()),
                            audio.samples.size() * 2);
    // In a CAF header, -1 means that the length of the data is not known and that it runs to the
    // end of the file; both forms have to give the same samples.
    for (const std::int64_t declared : {std::int64_t{-1}, std::int64_t(bytes.size())}) {
        SCOPED_TRACE(declared);
        const auto caf =
            platform::CafFile::read(platform::CafFile::header(kVoice, declared) + bytes);
        ASSERT_TRUE(caf);
        EXPECT_EQ(caf->format, kVoice);
        EXPECT_EQ(caf->samples, audio.samples);
    }

    const std::string cafHeader = platform::CafFile::header(kVoice, -1);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The offsets follow the layouts. In the wave file the fmt body starts at 20, so 30 cuts it in
    // half, and byte 34 is the low byte of the bits per sample. In the CAF file an 8-byte file
    // header and a desc chunk of 12 + 32 bytes come first, so the data chunk starts at 52. The
    // chunks past the end declare far more bytes than follow them.
    const std::vector<Case> damaged = {
        {.name = "empty", .bytes = ""},
        {.name = "wave cut in its fmt chunk", .bytes = wave.substr(0, 30)},
        {.name = "wave chunk past the end", .bytes = wave.substr(0, 12) + "LIST\xff\xff\xff\x0f"},
        {.name = "wave of 8-bit samples", .bytes = wave.substr(0, 34) + "\x08" + wave.substr(35)},
        {.name = "caf cut in its desc chunk", .bytes = cafHeader.substr(0, 30)},
        {.name = "caf chunk past the end",
         .bytes = cafHeader.substr(0, 8) + "free" + std::string("\x7f\0\0\0\0\0\0\0", 8)},
        {.name = "caf of big-endian samples",
         .bytes = cafHeader.substr(0, 31) + "\x00" + cafHeader.substr(32)},
        {.name = "caf data before desc", .bytes = cafHeader.substr(0, 8) + cafHeader.substr(52)},
    };
    // Both readers get every case, so each also has to refuse damaged files of the other kind.
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(platform::WaveFile::read(c.bytes));
        EXPECT_FALSE(platform::CafFile::read(c.bytes));
    }
}

class SoundDevices : public ::testing::Test {
protected:
    void SetUp() override { platform::RunLoop::setTimeScale(0.2); }
    void TearDown() override {
        // The factories are global and hold the test's own inputs and sinks, so they are cleared
        // even when a test stops early.
        platform::AudioSource::setFactory(nullptr);
        platform::AudioSink::setFactory(nullptr);
        platform::RunLoop::setTimeScale(1);
    }
};

TEST_F(SoundDevices, RecorderWritesWhatTheInputGaveWithItsPeakLevel) {
    struct Case {
        const char* name;
        PcmAudio audio;
        double peakAbove;
        double peakBelow;
    };
    // Silence has no finite level in decibels, as the logarithm of 0 is minus infinity, so the
    // recorder is expected to report a floor near -160.
    const std::vector<Case> cases = {
        {.name = "quiet room",
         .audio = {.format = kVoice, .samples = std::vector<std::int16_t>(4000)},
         .peakAbove = -161,
         .peakBelow = -159},
        // peaks of 10000: 20 · log10(10000 / 32768) ≈ -10.3 dB
        {.name = "loud", .audio = ramp(12000, 11), .peakAbove = -10.5, .peakBelow = -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = std::make_shared<platform::FileAudioSource>(c.audio, 10);
        // Hands out the very object the test holds, so that isFinished() below speaks of the input
        // being recorded.
        platform::AudioSource::setFactory([input] { return input; });
        const auto file = platform::Paths::temporary() / "recording.caf";
        platform::AudioRecorder recorder(file, kVoice);
        ASSERT_TRUE(recorder.record());
        ASSERT_TRUE(platform::RunLoop::runUntil([&] { return input->isFinished(); }, 30));
        // Brings the meter up to date before the peak is read.
        recorder.updateMeters();
        EXPECT_GT(recorder.peakPowerForChannel(0), c.peakAbove);
        EXPECT_LT(recorder.peakPowerForChannel(0), c.peakBelow);
        // The time follows the samples received, not the clock: 12000 samples give 1.5 seconds
        // although the time scale is changed.
        EXPECT_DOUBLE_EQ(recorder.currentTime(), c.audio.duration());
        // The recording is ended before the file is read back, so that the comparison sees the
        // finished file.
        recorder.stop();
        EXPECT_FALSE(recorder.isRecording());
        const auto written = platform::CafFile::read(contents(file));
        ASSERT_TRUE(written);
        EXPECT_EQ(written->samples, c.audio.samples);
    }
    // An input of another format, and none at all
    auto other = std::make_shared<platform::FileAudioSource>(
        PcmAudio{.format = {.sampleRate = 44100, .channels = 2}, .samples = {1, 2}});
    // The input offers 44100 Hz stereo while the recorder wants kVoice; record() has to refuse it,
    // not convert it or store it under the wrong format.
    platform::AudioSource::setFactory([other] { return other; });
    platform::AudioRecorder refused(platform::Paths::temporary() / "refused.caf", kVoice);
    EXPECT_FALSE(refused.record());
    platform::AudioSource::setFactory([] { return nullptr; });
    EXPECT_FALSE(refused.record());
}

TEST_F(SoundDevices, PlayerPlaysIntoTheSinkAndStops) {
    auto sink = std::make_shared<test::RecordingAudioSink>();
    platform::AudioSink::setFactory([sink] { return sink; });
    const auto audio = ramp(16000);
    auto player = platform::AudioPlayer::make(platform::WaveFile::write(audio));
    ASSERT_TRUE(player);
    // 16000 samples at 8000 a second.
    EXPECT_DOUBLE_EQ(player->duration(), 2);
    int finished = 0;
    player->setFinished([&] { ++finished; });
    ASSERT_TRUE(player->play());
    // The finish is awaited through the run loop, so the loop has to run for the callback to
    // arrive.
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return finished == 1; }, 30));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(sink->samples(), audio.samples);
    EXPECT_EQ(sink->format(), kVoice);

    // Stopped: no finish reported
    ASSERT_TRUE(player->play());
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    // Gives a finish report that was already under way the chance to arrive; without this wait the
    // count would prove little.
    platform::RunLoop::runFor(0.05);
    EXPECT_EQ(finished, 1);

    // The text is the start of an AMR file, a format the player does not take, so no player is
    // made.
    EXPECT_FALSE(platform::AudioPlayer::make("#!AMR\n"));
    // The existing player is used again, so it has to ask the factory anew when it plays and must
    // not keep the earlier sink.
    platform::AudioSink::setFactory([] { return nullptr; });
    EXPECT_FALSE(player->play()) << "no sound output";
}

// The sound device (in the test session a null sink and a silent source, which take and give
// sound at the pace of real ones): a voice plays to its end, a stop in the middle returns while
// the device's buffer is full, and the recorder records what the input gives.
TEST_F(SoundDevices, PlayerAndRecorderOnTheSoundDevice) {
    if (!platform::AudioSink::makeDefault() || !platform::AudioSource::makeDefault())
        GTEST_SKIP() << "no sound device (scripts/with-session starts one)";
    test::HangWatch watch(30);
    auto player = platform::AudioPlayer::make(platform::WaveFile::write(ramp(4000)));
    ASSERT_TRUE(player);
    int finished = 0;
    player->setFinished([&] { ++finished; });
    watch.step("playing half a second");
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return finished == 1; }, 30));

    // 80000 samples last ten seconds, long enough that the stop below falls in the middle of the
    // sound.
    auto longer = platform::AudioPlayer::make(platform::WaveFile::write(ramp(80000)));
    ASSERT_TRUE(longer);
    longer->setFinished([&] { ++finished; });
    ASSERT_TRUE(longer->play());
    platform::RunLoop::runFor(0.1);
    watch.step("stopping ten seconds of sound after a tenth");
    longer->stop();
    EXPECT_FALSE(longer->isPlaying());
    platform::RunLoop::runFor(0.05);
    EXPECT_EQ(finished, 1) << "no finish reported after a stop";

    watch.step("recording");
    const auto file = platform::Paths::temporary() / "device.caf";
    platform::AudioRecorder recorder(file, kVoice);
    ASSERT_TRUE(recorder.record());
    // Waits on the recorder's own time and not on a fixed delay, as a device may take a while to
    // deliver its first samples.
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return recorder.currentTime() > 0.3; }, 30));
    recorder.stop();
    const auto written = platform::CafFile::read(contents(file));
    ASSERT_TRUE(written);
    // More than 0.3 seconds were recorded before the stop, and 0.3 × 8000 = 2400 samples; the
    // device may have given more, so this is a lower bound.
    EXPECT_GE(written->samples.size(), 2400u);
}
