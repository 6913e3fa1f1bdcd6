/*
 * Converts between PcmAudio and the bytes of a WAVE file, in memory. Writing lays out one fixed
 * header followed by the samples, all little-endian. Reading checks the RIFF and WAVE marks, then
 * walks the chunks until it meets the sound data, whose meaning depends on a format chunk read
 * earlier. Whatever does not fit gives nullopt rather than a partial result.
 */
#include "platform/media/WaveFile.h"

#include "platform/ByteReader.h"

namespace platform {
namespace {

constexpr std::uint32_t kFmtSize = 20;

// Appends the lowest width bytes of value, lowest first, whatever the machine's byte order: 0x0102
// at width 2 becomes 02 01.
void putLE(std::string& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

} // namespace

std::string WaveFile::write(const PcmAudio& audio) {
    const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(audio.format.channels);
    const auto rate = static_cast<std::uint32_t>(audio.format.sampleRate);
    std::string out;
    out.reserve(8 + 4 + 8 + kFmtSize + 8 + dataBytes);
    out += "RIFF";
    // The RIFF size counts what follows its own field: "WAVE", the format chunk with its 8-byte
    // header, the data header and the data. For 100 bytes of sound that is 4 + 8 + 20 + 8 + 100 =
    // 140.
    putLE(out, 4 + 8 + kFmtSize + 8 + dataBytes, 4);
    out += "WAVEfmt ";
    putLE(out, kFmtSize, 4);
    putLE(out, 1, 2); // PCM
    putLE(out, channels, 2);
    putLE(out, rate, 4);
    // Bytes per second, then bytes per sample frame: 44100 Hz in stereo gives 176400 and 4.
    putLE(out, rate * channels * 2, 4);
    putLE(out, channels * 2, 2);
    putLE(out, 16, 2);
    putLE(out, 0, 2); // no extension
    putLE(out, 0, 2); // padding
    out += "data";
    putLE(out, dataBytes, 4);
    for (const std::int16_t sample : audio.samples)
        putLE(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

std::optional<PcmAudio> WaveFile::read(std::string_view bytes) {
    ByteReader in(bytes);
    const auto riff = in.take(4);
    // The RIFF size has to be present, but its value is not used; the walk below goes by the bytes
    // at hand.
    if (!riff || *riff != "RIFF" || !in.u32le())
        return std::nullopt;
    const auto wave = in.take(4);
    if (!wave || *wave != "WAVE")
        return std::nullopt;
    std::optional<AudioFormat> format;
    while (in.remaining() > 0) {
        const auto id = in.take(4);
        const auto size = in.u32le();
        if (!id || !size)
            return std::nullopt;
        if (*id == "fmt ") {
            // A reader of its own keeps the field reads inside this chunk. If the chunk claims
            // more than is left, the reader is empty and the check below rejects the file.
            ByteReader fmt(in.take(*size).value_or(std::string_view{}));
            const auto tag = fmt.u16le();
            const auto channels = fmt.u16le();
            const auto rate = fmt.u32le();
            // Passes over the byte rate (4 bytes) and the frame size (2), which follow from the
            // other fields.
            const bool fields = fmt.skip(6);
            const auto bits = fmt.u16le();
            if (!tag || !channels || !rate || !fields || !bits || *tag != 1 || *bits != 16 ||
                *channels == 0 || *rate == 0)
                return std::nullopt;
            format = AudioFormat{.sampleRate = static_cast<int>(*rate),
                                 .channels = static_cast<int>(*channels)};
        } else if (*id == "data") {
            // Without a format the samples have no rate or channel count, so the format chunk has
            // to come first.
            if (!format)
                return std::nullopt;
            // A data size past the end (a file still being written) takes what is there
            const auto data = in.take(std::min<std::size_t>(*size, in.remaining()));
            return PcmAudio::fromBytes(*format, *data);
        } else if (!in.skip(*size + (*size & 1))) {
            // Other chunks are skipped with the pad byte that follows an odd length, so a size of
            // 5 moves on by 6. A chunk that runs past the end rejects the file.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace platform
