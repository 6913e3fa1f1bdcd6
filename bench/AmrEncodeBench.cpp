// Encoding a minute of speech (the spoken sample, repeated) to an AMR file: AmrCodec against the
// bare opencore-amrnb loop (a block read into a buffer, encoded, the frame appended) in the same
// run, and against real time. Prints both figures at the end.
#include "UI/IM/AmrCodec.h"
#include "bench/support/RatioReporter.h"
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

constexpr double kSeconds = 60;

const std::vector<std::int16_t>& minuteOfSpeech() {
    static const std::vector<std::int16_t> pcm = [] {
        std::stringstream bytes;
        bytes << std::ifstream(ILANYI_SPEECH_WAV, std::ios::binary).rdbuf();
        const auto audio = platform::WaveFile::read(bytes.str());
        std::vector<std::int16_t> minute;
        const auto wanted = static_cast<std::size_t>(kSeconds * AmrCodec::kSampleRate);
        while (audio && !audio->samples.empty() && minute.size() < wanted)
            minute.insert(
                minute.end(), audio->samples.begin(),
                audio->samples.begin() +
                    static_cast<long>(std::min(audio->samples.size(), wanted - minute.size())));
        return minute;
    }();
    return pcm;
}

void BM_Encode_AmrCodec(benchmark::State& state) {
    const auto& pcm = minuteOfSpeech();
    if (pcm.empty()) {
        state.SkipWithError("no speech sample");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(AmrCodec::encode(pcm));
}

void BM_Encode_BareOpencore(benchmark::State& state) {
    const auto& pcm = minuteOfSpeech();
    for (auto _ : state) {
        void* encoder = Encoder_Interface_init(0);
        std::string out = "#!AMR\n";
        short block[160];
        unsigned char frame[64];
        for (std::size_t at = 0; at + 160 <= pcm.size(); at += 160) {
            std::copy_n(pcm.data() + at, 160, block);
            const int size = Encoder_Interface_Encode(encoder, MR122, block, frame, 0);
            out.append(reinterpret_cast<const char*>(frame), static_cast<std::size_t>(size));
        }
        Encoder_Interface_exit(encoder);
        benchmark::DoNotOptimize(out);
    }
}

} // namespace

BENCHMARK(BM_Encode_AmrCodec)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Encode_BareOpencore)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.addRatio("encode 60 s of speech: AmrCodec / bare opencore-amrnb (<= 1.1)",
                      "BM_Encode_AmrCodec/min_time:2.000", "BM_Encode_BareOpencore/min_time:2.000");
    reporter.addSpeed("encode 60 s of speech: times faster than real time (>= 50)",
                      "BM_Encode_AmrCodec/min_time:2.000", kSeconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
