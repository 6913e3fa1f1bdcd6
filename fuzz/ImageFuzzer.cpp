// Feeds arbitrary bytes to the picture decoder (libpng, then Qt's readers: GIF frames, JPEG and
// the rest) as a picture from outside arrives, and checks the caps on what it decodes.
#include "platform/ui/Image.h"
#include "platform/ui/internal/PictureLimits.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::detail;
    const platform::Image image =
        platform::Image::fromData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (image.isNull())
        return 0;
    const auto frames = image.frames();
    if (frames.empty() || std::int64_t(frames.size()) > kMaxPictureFrames ||
        frames.size() != image.frameDurations().size())
        std::abort();
    std::int64_t bytes = 0;
    for (const auto& frame : frames) {
        const auto size = frame.size();
        const std::int64_t frameBytes =
            pictureFrameBytes(std::int64_t(size.width), std::int64_t(size.height));
        if (frameBytes < 0)
            std::abort();
        bytes += frameBytes;
    }
    if (bytes > kMaxPictureBytes)
        std::abort();
    // As a list cell shows it: scaled down, rounded
    const platform::Image thumbnail = image.scaledToSize({40, 40}).rounded(4);
    if (thumbnail.isNull())
        std::abort();
    return 0;
}
