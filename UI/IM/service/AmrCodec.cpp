#include "UI/IM/service/AmrCodec.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>
}

namespace {

constexpr int kMode122 = 7; // MR122
constexpr std::size_t kMaxFrameBytes = 32;

} // namespace

std::string AmrCodec::encode(std::span<const std::int16_t> pcm) {
    const std::size_t blocks = pcm.size() / kFrameSamples;
    if (blocks == 0)
        return {};
    void* encoder = Encoder_Interface_init(0);
    if (!encoder)
        return {};
    std::string out(AmrFile::kHeader);
    out.reserve(out.size() + blocks * kMaxFrameBytes);
    unsigned char frame[kMaxFrameBytes * 2];
    // The encoder filters the block it is given in place: it gets a copy
    std::int16_t block[kFrameSamples];
    for (std::size_t b = 0; b < blocks; ++b) {
        std::copy_n(pcm.data() + b * kFrameSamples, kFrameSamples, block);
        const int size =
            Encoder_Interface_Encode(encoder, static_cast<Mode>(kMode122), block, frame, 0);
        if (size > 0)
            out.append(reinterpret_cast<const char*>(frame), static_cast<std::size_t>(size));
    }
    Encoder_Interface_exit(encoder);
    return out;
}

AmrCodec::Decoded AmrCodec::decode(std::string_view file) {
    auto read = AmrFile::read(file);
    if (read.status != AmrFile::Status::Ok)
        return {.status = read.status, .pcm = {}};
    platform::Log::debug("frame = " + std::to_string(read.frames.size()));
    void* decoder = Decoder_Interface_init();
    if (!decoder)
        return {.status = AmrFile::Status::Malformed, .pcm = {}};
    Decoded result{.status = AmrFile::Status::Ok,
                   .pcm = std::vector<std::int16_t>(read.frames.size() * kFrameSamples)};
    // The decoder reads a whole frame of the type its header names: each one is handed over
    // in a buffer of the largest size.
    unsigned char frame[kMaxFrameBytes] = {};
    for (std::size_t i = 0; i < read.frames.size(); ++i) {
        std::copy(read.frames[i].begin(), read.frames[i].end(), frame);
        Decoder_Interface_Decode(decoder, frame, result.pcm.data() + i * kFrameSamples, 0);
    }
    Decoder_Interface_exit(decoder);
    return result;
}

double AmrCodec::duration(std::string_view file) {
    const auto read = AmrFile::read(file);
    return read.status == AmrFile::Status::Ok ? read.frames.size() * kFrameSeconds : 0;
}

std::string AmrCodec::secondsText(double seconds) {
    const auto whole = static_cast<long long>(std::nearbyint(seconds)); // ties to even
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return whole < 0 ? "-" + digits : digits;
}
