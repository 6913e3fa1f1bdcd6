#pragma once

#include "UI/IM/service/AmrFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// AMR-NB voice through opencore-amrnb: 8 kHz mono 16-bit PCM in blocks of 160 samples (20 ms),
// encoded at 12.2 kbit/s (mode 7) into the AMR file format and decoded back.
class AmrCodec final {
public:
    static constexpr int kSampleRate = 8000;
    static constexpr std::size_t kFrameSamples = 160;
    static constexpr double kFrameSeconds = 0.02;

    // Whether the codec's library loads (loading it on the first call).
    static bool isAvailable();

    // "#!AMR\n" and one mode-7 frame per whole block; a trailing part shorter than a block is
    // dropped. Empty when not one block is there or the codec is not available.
    static std::string encode(std::span<const std::int16_t> pcm);

    struct Decoded {
        AmrFile::Status status = AmrFile::Status::Empty;
        std::vector<std::int16_t> pcm; // 160 samples a frame
    };
    // The sound of an AMR or 3GP file; nothing but the status for what the reader refuses
    // (Malformed when the codec is not available).
    static Decoded decode(std::string_view file);

    // Seconds of sound of an AMR or 3GP file (20 ms a frame); 0 for what the reader refuses.
    static double duration(std::string_view file);
    // Whole seconds rounded to the nearest (a tie to the even one) with thousands grouped, as the
    // number pattern "###,##0;" writes them.
    static std::string secondsText(double seconds);
};
