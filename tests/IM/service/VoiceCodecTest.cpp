// The AMR codec against opencore-amrnb and the ffmpeg command's own AMR decoder: round trips of
// speech and tone, the file layout, durations, and the reader's refusal of damaged files.
#include "UI/IM/service/AmrCodec.h"
#include "UI/IM/service/AmrFile.h"
#include "platform/Paths.h"
#include "platform/media/WaveFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>

namespace {

// Gives an empty vector when the recording cannot be read, which the round trip test catches
// before it encodes anything.
std::vector<std::int16_t> speechSamples() {
    std::stringstream bytes;
    bytes << std::ifstream(ILANYI_SPEECH_WAV, std::ios::binary).rdbuf();
    auto audio = platform::WaveFile::read(bytes.str());
    return audio ? audio->samples : std::vector<std::int16_t>{};
}

// The amplitude must stay within 16 bits, at most 32767, because the cast does not clamp. The
// length is cut to whole samples.
std::vector<std::int16_t> tone(double seconds, double hz, double amplitude) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * AmrCodec::kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            amplitude * std::sin(2 * std::numbers::pi * hz * i / AmrCodec::kSampleRate));
    return samples;
}

// Samples are widened before they are squared, so that a long recording cannot overflow the sum.
// An empty span gives 0 instead of a division by zero.
double rms(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (const std::int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

// The samples the ffmpeg command decodes from the file, or nothing when it fails.
std::optional<std::vector<std::int16_t>> ffmpegDecode(const std::filesystem::path& file) {
    // Asks for bare 16-bit little-endian mono samples on standard output, with no header to skip.
    // The -nostdin option keeps ffmpeg away from the test's own input.
    const std::string command = "ffmpeg -nostdin -loglevel error -i '" + file.string() +
                                "' -f s16le -acodec pcm_s16le -ac 1 -ar 8000 -";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        bytes.append(buffer, n);
    // The read loop ends the same way after success and failure, so the exit status decides. It
    // also covers a shell that finds no ffmpeg.
    if (pclose(pipe) != 0)
        return std::nullopt;
    // Half the byte count, so an odd last byte is dropped. The plain copy takes the host to be
    // little-endian like the output.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

struct Sound {
    const char* name;
    std::vector<std::int16_t> pcm;
    // Whole 20 ms blocks in the sound: 5.4 s / 0.02 s = 270. The encoder drops a shorter rest, so
    // 2.01 s gives 100 frames and not 101.
    std::size_t frames;
};

std::vector<Sound> sounds() {
    return {
        {.name = "5.4 s of speech", .pcm = speechSamples(), .frames = 270},
        {.name = "a 440 Hz tone with a part-block tail",
         .pcm = tone(2.01, 440, 8000),
         .frames = 100},
        {.name = "one block", .pcm = tone(0.02, 1000, 12000), .frames = 1},
    };
}

} // namespace

TEST(VoiceCodec, RoundTripKeepsLengthAndEnergyInMode7Frames) {
    for (const auto& sound : sounds()) {
        SCOPED_TRACE(sound.name);
        ASSERT_FALSE(sound.pcm.empty());
        // A copy to compare with, as the encoder gets the samples themselves.
        const auto before = sound.pcm;
        const std::string amr = AmrCodec::encode(sound.pcm);
        EXPECT_EQ(sound.pcm, before) << "the encoder changed what it was given";
        ASSERT_TRUE(amr.starts_with("#!AMR\n"));
        // 12.2 kbit/s: 32 bytes a frame, each starting with 0x3C
        ASSERT_EQ(amr.size(), 6 + 32 * sound.frames);
        // Starts behind the six-byte file header. For the single block the file is 6 + 32 = 38
        // bytes and the loop runs once.
        for (std::size_t at = 6; at < amr.size(); at += 32)
            ASSERT_EQ(static_cast<unsigned char>(amr[at]), 0x3C) << "frame at " << at;

        const auto decoded = AmrCodec::decode(amr);
        ASSERT_EQ(decoded.status, AmrFile::Status::Ok);
        EXPECT_EQ(decoded.pcm.size(), sound.frames * AmrCodec::kFrameSamples);
        EXPECT_DOUBLE_EQ(AmrCodec::duration(amr), sound.frames * 0.02);
        // One block is too short for its loudness to be compared fairly.
        if (sound.frames > 1) {
            // Limited to the decoded length, so the tail that was never encoded does not count
            // towards the original's loudness.
            const std::span<const std::int16_t> original(sound.pcm.data(), decoded.pcm.size());
            EXPECT_NEAR(rms(decoded.pcm) / rms(original), 1.0, 0.2);
        }
    }
    EXPECT_EQ(AmrCodec::encode(tone(0.019, 440, 8000)), "") << "not one whole block";
}

TEST(VoiceCodec, FfmpegDecodesOurFiles) {
    const auto file = platform::Paths::temporary() / "ffmpeg-check.amr";
    std::filesystem::create_directories(file.parent_path());
    for (const auto& sound : sounds()) {
        SCOPED_TRACE(sound.name);
        const std::string amr = AmrCodec::encode(sound.pcm);
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before ffmpeg opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << amr;
        const auto theirs = ffmpegDecode(file);
        ASSERT_TRUE(theirs) << "ffmpeg refused the file";
        EXPECT_EQ(theirs->size(), sound.frames * AmrCodec::kFrameSamples);
        // Its decoder filters differently from opencore's: about the same loudness
        if (sound.frames > 1) {
            // The span relies on ffmpeg returning no more samples than went in. The size check
            // above is an EXPECT and does not stop the test.
            const std::span<const std::int16_t> original(sound.pcm.data(), theirs->size());
            EXPECT_NEAR(rms(*theirs) / rms(original), 1.0, 0.35);
        }
    }
}

TEST(VoiceCodec, SecondsAreRoundedToTheNearestWhole) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. From a thousand on, the text
    // has a separator.
    const std::vector<Case> cases = {
        {.seconds = 5.4, .text = "5"},       {.seconds = 5.6, .text = "6"},
        {.seconds = 0.98, .text = "1"},      {.seconds = 2.5, .text = "2"},
        {.seconds = 3.5, .text = "4"},       {.seconds = 60, .text = "60"},
        {.seconds = 1234.4, .text = "1,234"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(AmrCodec::secondsText(c.seconds), c.text);
    }
    // A 5.4-second recording: 270 frames
    EXPECT_EQ(AmrCodec::secondsText(AmrCodec::duration(AmrCodec::encode(speechSamples()))), "5");
}

namespace {

// Builds a box as 3GP files have it: a four-byte size, a four-letter type, then the payload. The
// size counts its own eight header bytes. Passing one explicitly makes a box whose size does not
// match its content.
std::string box(const std::string& type, const std::string& payload,
                std::optional<std::uint32_t> size = std::nullopt) {
    const std::uint32_t n = size.value_or(static_cast<std::uint32_t>(8 + payload.size()));
    std::string out;
    // Highest byte first: 320 bytes of payload give 328, written as 00 00 01 48.
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<char>(n >> (8 * i) & 0xFF));
    return out + type + payload;
}

// The four zero bytes are built separately, because a string made from a literal would end at the
// first zero. The box is 8 + 16 = 24 bytes long.
const std::string kFtyp = box("ftyp", std::string("3gp4") + std::string(4, '\0') + "isom3gp4");

} // namespace

TEST(VoiceCodec, ReaderTakesAmrAnd3gpAndRefusesDamageFrameByFrame) {
    // 0.2 s / 0.02 s = 10 frames of 32 bytes, with the file header cut off so that they can also
    // go into a 3GP box.
    const std::string frames = AmrCodec::encode(tone(0.2, 440, 8000)).substr(6); // 10 frames
    // The type is in the four bits above the lowest three: 0x44 gives 8, 0x7C gives 15 (no data, a
    // single byte), and 0x64 gives 12, which is not assigned.
    const std::string sid(6, '\x44');                                            // type 8
    struct Case {
        const char* name;
        std::string bytes;
        AmrFile::Status status;
        // Zero for damaged files even where good frames come first: with the last of ten cut
        // short, the other nine are not handed out either.
        std::size_t frames;
    };
    // Several rows sit right at a limit. A box size of 0 means up to the end of the file, 4 is
    // less than the box's own header, and the size plus 9 claims one byte more than there is. The
    // short 3GP has 24 + 9 = 33 bytes, while the text has 60, so it is refused for its content and
    // not its length.
    const std::vector<Case> cases = {
        {.name = "empty", .bytes = "", .status = AmrFile::Status::Empty, .frames = 0},
        {.name = "header only", .bytes = "#!AMR\n", .status = AmrFile::Status::Ok, .frames = 0},
        {.name = "frames, comfort noise and no-data",
         .bytes = "#!AMR\n" + frames + sid + "\x7C",
         .status = AmrFile::Status::Ok,
         .frames = 12},
        {.name = "last frame cut short",
         .bytes = "#!AMR\n" + frames.substr(0, frames.size() - 1),
         .status = AmrFile::Status::Malformed,
         .frames = 0},
        {.name = "a frame type that does not exist",
         .bytes = "#!AMR\n" + frames.substr(0, 32) + "\x64" + std::string(40, '\0'),
         .status = AmrFile::Status::Malformed,
         .frames = 0},
        {.name = "text",
         .bytes = std::string(60, 'x'),
         .status = AmrFile::Status::NotAmr,
         .frames = 0},
        {.name = "3GP",
         .bytes = kFtyp + box("mdat", frames) + box("moov", std::string(20, 'm')),
         .status = AmrFile::Status::Ok,
         .frames = 10},
        {.name = "3GP box to the end",
         .bytes = kFtyp + box("mdat", frames, 0),
         .status = AmrFile::Status::Ok,
         .frames = 10},
        {.name = "3GP under 50 bytes",
         .bytes = kFtyp + box("mdat", "\x7C"),
         .status = AmrFile::Status::NotAmr,
         .frames = 0},
        {.name = "3GP frames box past the end",
         .bytes = kFtyp + box("mdat", frames, static_cast<std::uint32_t>(frames.size() + 9)),
         .status = AmrFile::Status::Malformed,
         .frames = 0},
        {.name = "3GP ftyp past the end",
         .bytes = box("ftyp", std::string(60, 'a'), 0x7FFFFFFF),
         .status = AmrFile::Status::Malformed,
         .frames = 0},
        {.name = "3GP box size under its header",
         .bytes = kFtyp + box("mdat", frames, 4),
         .status = AmrFile::Status::Malformed,
         .frames = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = AmrFile::read(c.bytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.frames.size(), c.frames);
        // The decoder has to agree with the reader on each file. Comfort noise and no-data frames
        // yield a full block of samples too, so 12 frames give 12 blocks, and a refused file gives
        // none.
        const auto decoded = AmrCodec::decode(c.bytes);
        EXPECT_EQ(decoded.status, c.status);
        EXPECT_EQ(decoded.pcm.size(), c.frames * AmrCodec::kFrameSamples);
    }
}
