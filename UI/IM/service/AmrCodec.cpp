/*
 * Turns 16-bit PCM into AMR file bytes and back, and measures and words the length of a voice
 * message. Encoding and decoding go through the shared AmrLibrary; each call opens its own encoder
 * or decoder and closes it before returning, so nothing carries over here between calls. AmrFile
 * splits a file into frames for both decode and duration, and duration needs only their count, so
 * it works without the library.
 */
#include "UI/IM/service/AmrCodec.h"

#include "UI/IM/service/AmrLibrary.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMode122 = 7; // MR122
constexpr std::size_t kMaxFrameBytes = 32;

} // namespace

bool AmrCodec::isAvailable() {
    return AmrLibrary::shared() != nullptr;
}

std::string AmrCodec::encode(std::span<const std::int16_t> pcm) {
    // Integer division drops a trailing partial block; input shorter than one block gives an empty
    // string, without even a header.
    const std::size_t blocks = pcm.size() / kFrameSamples;
    const AmrLibrary* amr = AmrLibrary::shared();
    if (blocks == 0 || !amr)
        return {};
    void* encoder = amr->Encoder_Interface_init(0);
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
            amr->Encoder_Interface_Encode(encoder, static_cast<Mode>(kMode122), block, frame, 0);
        if (size > 0)
            out.append(reinterpret_cast<const char*>(frame), static_cast<std::size_t>(size));
    }
    amr->Encoder_Interface_exit(encoder);
    return out;
}

AmrCodec::Decoded AmrCodec::decode(std::string_view file) {
    auto read = AmrFile::read(file);
    if (read.status != AmrFile::Status::Ok)
        return {.status = read.status, .pcm = {}};
    platform::Log::debug("frame = " + std::to_string(read.frames.size()));
    const AmrLibrary* amr = AmrLibrary::shared();
    void* decoder = amr ? amr->Decoder_Interface_init() : nullptr;
    // Without the library or a decoder, a well-formed file also gives Malformed; isAvailable tells
    // the library's absence apart.
    if (!decoder)
        return {.status = AmrFile::Status::Malformed, .pcm = {}};
    Decoded result{.status = AmrFile::Status::Ok,
                   .pcm = std::vector<std::int16_t>(read.frames.size() * kFrameSamples)};
    // The decoder reads a whole frame of the type its header names: each one is handed over
    // in a buffer of the largest size.
    unsigned char frame[kMaxFrameBytes] = {};
    for (std::size_t i = 0; i < read.frames.size(); ++i) {
        std::copy(read.frames[i].begin(), read.frames[i].end(), frame);
        amr->Decoder_Interface_Decode(decoder, frame, result.pcm.data() + i * kFrameSamples, 0);
    }
    amr->Decoder_Interface_exit(decoder);
    return result;
}

double AmrCodec::duration(std::string_view file) {
    const auto read = AmrFile::read(file);
    return read.status == AmrFile::Status::Ok ? read.frames.size() * kFrameSeconds : 0;
}

std::string AmrCodec::secondsText(double seconds) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const auto whole = static_cast<long long>(std::nearbyint(seconds)); // ties to even
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // Commas go in from the right, so earlier positions stay valid: 1234567 becomes 1234,567 at 4,
    // then 1,234,567 at 1. The signed index lets one or two digits end the loop below zero.
    for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return whole < 0 ? "-" + digits : digits;
}
