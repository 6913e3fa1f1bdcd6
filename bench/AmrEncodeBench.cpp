// Encoding a minute of speech (the spoken sample, repeated) to an AMR file: AmrCodec against the
// bare opencore-amrnb loop (a block read into a buffer, encoded, the frame appended) in
// interleaved pairs, and against real time.
#include "UI/IM/service/AmrCodec.h"
#include "bench/support/PairedRatio.h"
#include "platform/media/WaveFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <opencore-amrnb/interf_enc.h>
}

namespace {

// Sets both the length of the test speech and the numerator of the real-time figure, so the two
// stay in step.
constexpr double kSeconds = 60;

// Built on the first call and kept for the whole run, so reading the file never falls into a timed
// part. The result is empty if the sample can't be read.
const std::vector<std::int16_t>& minuteOfSpeech() {
    static const std::vector<std::int16_t> pcm = [] {
        std::stringstream bytes;
        bytes << std::ifstream(ILANYI_SPEECH_WAV, std::ios::binary).rdbuf();
        const auto audio = platform::WaveFile::read(bytes.str());
        std::vector<std::int16_t> minute;
        const auto wanted = static_cast<std::size_t>(kSeconds * AmrCodec::kSampleRate);
        // Appends the sample until the minute is full and cuts the last copy: a 25 s sample goes
        // in as 25, 25 and 10 s. Without the test for empty samples the loop would never end, as
        // nothing would be added.
        while (audio && !audio->samples.empty() && minute.size() < wanted)
            minute.insert(
                minute.end(), audio->samples.begin(),
                audio->samples.begin() +
                    static_cast<long>(std::min(audio->samples.size(), wanted - minute.size())));
        return minute;
    }();
    return pcm;
}

std::string throughBareOpencore(const std::vector<std::int16_t>& pcm) {
    // Zero turns off discontinuous transmission, so silence is encoded as ordinary frames too.
    void* encoder = Encoder_Interface_init(0);
    std::string out = "#!AMR\n";
    short block[160];
    unsigned char frame[64];
    // Takes whole blocks only and drops a shorter tail. A block of 160 samples is 20 ms at the 8
    // kHz of narrowband AMR, so a full minute gives 3,000 frames.
    for (std::size_t at = 0; at + 160 <= pcm.size(); at += 160) {
        std::copy_n(pcm.data() + at, 160, block);
        const int size = Encoder_Interface_Encode(encoder, MR122, block, frame, 0);
        // The encoder returns the bytes it wrote, the frame's header byte included; in MR122 that
        // is 32, well within the 64-byte buffer.
        out.append(reinterpret_cast<const char*>(frame), static_cast<std::size_t>(size));
    }
    Encoder_Interface_exit(encoder);
    return out;
}

void BM_EncodeMinute(benchmark::State& state) {
    const auto& pcm = minuteOfSpeech();
    if (pcm.empty()) {
        state.SkipWithError("no speech sample");
        return;
    }
    bench::PairedRatio ratio("AMR encoding, 60 s of speech: ours / bare opencore-amrnb", 1.1);
    // AtLeast because a larger figure is the better one here, unlike the cost ratio above.
    bench::PairedRatio speed("AMR encoding, 60 s of speech: times faster than real time", 50,
                             bench::PairedRatio::Bound::AtLeast);
    for (auto _ : state) {
        const auto ours = bench::timed([&] { benchmark::DoNotOptimize(AmrCodec::encode(pcm)); });
        const auto bare = bench::timed([&] { benchmark::DoNotOptimize(throughBareOpencore(pcm)); });
        ratio.add(ours, bare);
        // Speech length over encoding time: a minute encoded in 0.5 s counts as 120 times real
        // time.
        speed.add(kSeconds, ours.wall);
    }
    state.counters["ratio"] = ratio.median();
    ratio.report();
    speed.report();
}
BENCHMARK(BM_EncodeMinute)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
