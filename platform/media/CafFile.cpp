/*
 * Builds the fixed-length header of a 16-bit PCM CAF file and parses such a file back into
 * samples. The header's numbers are big-endian, the samples little-endian. read() walks the
 * chunks, needs the description before the data, skips chunks it has no use for and returns at the
 * first data chunk.
 */
#include "platform/media/CafFile.h"

#include "platform/ByteReader.h"

#include <bit>

namespace platform {
namespace {

constexpr std::uint32_t kLittleEndianFlag = 2;

// Writes the lowest width bytes, highest first: 0x0102 with width 4 gives 00 00 01 02.
void putBE(std::string& out, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

} // namespace

std::string CafFile::header(const AudioFormat& format, std::int64_t dataBytes) {
    std::string out = "caff";
    putBE(out, 1, 2); // version
    putBE(out, 0, 2); // flags
    out += "desc";
    // The size of the fields that follow: 8 bytes for the rate and six fields of 4.
    putBE(out, 32, 8);
    putBE(out, std::bit_cast<std::uint64_t>(static_cast<double>(format.sampleRate)), 8);
    out += "lpcm";
    putBE(out, kLittleEndianFlag, 4);
    putBE(out, static_cast<std::uint32_t>(2 * format.channels), 4); // bytes per packet
    putBE(out, 1, 4);                                               // frames per packet
    putBE(out, static_cast<std::uint32_t>(format.channels), 4);
    putBE(out, 16, 4);
    out += "data";
    // The size includes the 4 bytes of the edit count, so 1000 bytes of samples give 1004. A
    // negative count becomes -1, which is all bits set once unsigned.
    putBE(out, static_cast<std::uint64_t>(dataBytes < 0 ? -1 : dataBytes + 4), 8);
    putBE(out, 0, 4); // edit count
    return out;
}

std::optional<PcmAudio> CafFile::read(std::string_view bytes) {
    ByteReader in(bytes);
    const auto magic = in.take(4);
    if (!magic || *magic != "caff" || !in.skip(4))
        return std::nullopt;
    std::optional<AudioFormat> format;
    while (in.remaining() > 0) {
        const auto type = in.take(4);
        const auto size = in.u64be();
        if (!type || !size)
            return std::nullopt;
        if (*type == "desc") {
            // When the chunk cannot be taken whole, the empty view makes the field reads fail and
            // the file is refused.
            ByteReader desc(in.take(*size).value_or(std::string_view{}));
            const auto rate = desc.u64be();
            const auto id = desc.take(4);
            const auto flags = desc.u32be();
            const bool fields = desc.skip(8);
            const auto channels = desc.u32be();
            const auto bits = desc.u32be();
            if (!rate || !id || !flags || !fields || !channels || !bits || *id != "lpcm" ||
                (*flags & 1) != 0 || (*flags & kLittleEndianFlag) == 0 || *bits != 16 ||
                *channels == 0 || *channels > 8)
                return std::nullopt;
            const double hz = std::bit_cast<double>(*rate);
            // Phrased so that a NaN rate fails as well, and checked before the cast to int.
            if (!(hz >= 1 && hz <= 384000))
                return std::nullopt;
            format = AudioFormat{.sampleRate = static_cast<int>(hz),
                                 .channels = static_cast<int>(*channels)};
        } else if (*type == "data") {
            if (!format || !in.skip(4)) // edit count
                return std::nullopt;
            // -1: the data runs to the end of the file
            const std::size_t wanted = *size == ~std::uint64_t{0} || *size < 4
                                           ? in.remaining()
                                           : std::min<std::uint64_t>(*size - 4, in.remaining());
            // A size below 4 would wrap on subtraction, so it too means the rest of the file. A
            // size past the end is cut: 1004 with 500 bytes left reads 500.
            const auto data = in.take(wanted);
            return PcmAudio::fromBytes(*format, *data);
        } else if (*size > in.remaining() || !in.skip(static_cast<std::size_t>(*size))) {
            return std::nullopt;
        }
    }
    // The chunks ended without any data chunk.
    return std::nullopt;
}

} // namespace platform
