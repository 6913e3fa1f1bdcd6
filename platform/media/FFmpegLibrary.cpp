/*
 * Opens the FFmpeg libraries once per process and fills the table of function pointers behind
 * shared(), which gives the same result, null included, to later callers.
 */
#include "platform/media/FFmpegLibrary.h"

#include "platform/SystemLibrary.h"

#include <memory>

namespace platform {
namespace {

// With a major of 60, avformat becomes "libavformat.so.60", so the library opened has the ABI of
// the headers compiled against.
#define ILANYI_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)

std::unique_ptr<FFmpegLibrary> load() {
    // Each pulls in libavcodec and libavutil, whose calls it finds as well.
    static const SystemLibrary libraries{
        ILANYI_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
        ILANYI_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR),
        ILANYI_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
    };
    return libraries.calls<FFmpegLibrary>([](const SystemLibrary& library, FFmpegLibrary& calls) {
        bool complete = true;
// The lookup stands left of the &&, so names after a missing one are still looked up.
#define ILANYI_FFMPEG_RESOLVE(name) complete = library.resolve(calls.name, #name) && complete;
        ILANYI_FFMPEG_CALLS(ILANYI_FFMPEG_RESOLVE)
#undef ILANYI_FFMPEG_RESOLVE
        return complete;
    });
}

#undef ILANYI_SONAME

} // namespace

const FFmpegLibrary* FFmpegLibrary::shared() {
    static const std::unique_ptr<FFmpegLibrary> library = load();
    return library.get();
}

} // namespace platform
