/*
 * Splits AMR or 3GP bytes into single frames without copying them. read() tells the container by
 * its leading bytes, narrows the data to the bare frames and hands that view to framesOf(), which
 * walks it with the sizes frameSize() gives. The frames point into the caller's bytes, so those
 * must outlive the result.
 */
#include "UI/IM/service/AmrFile.h"

#include "platform/ByteReader.h"
#include "platform/Log.h"

#include <array>

namespace {

// Frame bytes (with the header byte) by frame type: the eight modes, SID, and "no data" (15).
constexpr std::array<std::uint8_t, 16> kFrameSizes = {13, 14, 16, 18, 20, 21, 27, 32,
                                                      6,  0,  0,  0,  0,  0,  0,  1};
constexpr std::size_t kMinimum3gp = 50;

} // namespace

// Bits 3 to 6 of the header hold the frame type: 0x3C gives 7 and so 32 bytes, 0x7C gives 15 and
// so 1 byte.
std::size_t AmrFile::frameSize(std::uint8_t header) {
    return kFrameSizes[(header >> 3) & 0x0F];
}

AmrFile::Frames AmrFile::framesOf(std::string_view payload) {
    Frames result{.status = Status::Ok, .frames = {}};
    result.frames.reserve(payload.size() / kFrameSizes[7] + 1);
    platform::ByteReader in(payload);
    while (in.remaining() > 0) {
        const auto size = frameSize(static_cast<std::uint8_t>(payload[in.position()]));
        const auto frame = size ? in.take(size) : std::nullopt;
        // A size of 0 has to end the walk, as taking nothing would never advance. Frames found
        // before the bad one are dropped too.
        if (!frame)
            return {.status = Status::Malformed, .frames = {}};
        result.frames.push_back(*frame);
    }
    return result;
}

AmrFile::Frames AmrFile::read(std::string_view bytes) {
    if (bytes.empty())
        return {};
    if (bytes.starts_with(kHeader))
        return framesOf(bytes.substr(kHeader.size()));
    if (bytes.size() < kMinimum3gp || bytes.substr(4, 4) != "ftyp") {
        platform::Log::debug("not android 3gp");
        return {.status = Status::NotAmr, .frames = {}};
    }
    // The box after "ftyp" holds the frames
    platform::ByteReader in(bytes);
    const auto ftypSize = in.u32be();
    // The size counts its own four bytes, which are already read: a box of 24 leaves 20 to skip.
    if (!ftypSize || *ftypSize < 8 || !in.skip(*ftypSize - 4))
        return {.status = Status::Malformed, .frames = {}};
    const auto boxSize = in.u32be();
    if (!boxSize || !in.skip(4)) // its type
        return {.status = Status::Malformed, .frames = {}};
    // 0: the box runs to the end
    const std::size_t payloadSize = *boxSize == 0 ? in.remaining() : *boxSize - 8;
    // Sizes 1 to 7 wrap around in the subtraction above, so this check must come before
    // payloadSize is used.
    if (*boxSize != 0 && *boxSize < 8)
        return {.status = Status::Malformed, .frames = {}};
    const auto payload = in.take(payloadSize);
    if (!payload)
        return {.status = Status::Malformed, .frames = {}};
    return framesOf(*payload);
}
