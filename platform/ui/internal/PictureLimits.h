#pragma once

// Caps on every picture decoded from outside: a few hundred bytes of GIF can declare a canvas
// and a frame count that take gigabytes once decoded. A picture past them does not decode.

#include <cstdint>

namespace platform::detail {

#ifndef ILANYI_FUZZ_PICTURE_CAPS
inline constexpr std::int64_t kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPictureFrames = 256;
// All frames together, four bytes a pixel.
inline constexpr std::int64_t kMaxPictureBytes = std::int64_t(64) * 1024 * 1024;
#else
// The picture fuzzer's: the same checks at sizes it decodes thousands of times a second under
// the sanitizers (at the app's own, inputs near the caps take a tenth of a second each).
inline constexpr std::int64_t kMaxPictureSide = 1024;
inline constexpr std::int64_t kMaxPictureFrames = 16;
inline constexpr std::int64_t kMaxPictureBytes = std::int64_t(1) * 1024 * 1024;
#endif

// Decoded bytes of frames of width x height, or -1 when one frame is past the caps.
constexpr std::int64_t pictureFrameBytes(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return -1;
    const std::int64_t bytes = width * height * 4;
    return bytes > kMaxPictureBytes ? -1 : bytes;
}

} // namespace platform::detail
