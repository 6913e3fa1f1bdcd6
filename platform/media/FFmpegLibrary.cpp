#include "platform/media/FFmpegLibrary.h"

#include "platform/Log.h"

#include <dlfcn.h>

#include <array>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {
namespace {

#define ILANYI_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)
// Each pulls in libavcodec and libavutil, whose calls it finds as well.
constexpr std::array kLibraries{
    ILANYI_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
    ILANYI_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR),
    ILANYI_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
};
#undef ILANYI_SONAME

std::unique_ptr<FFmpegLibrary> load() {
    std::array<void*, kLibraries.size()> handles{};
    for (std::size_t i = 0; i < kLibraries.size(); ++i) {
        // Kept open for the life of the process.
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* error = dlerror();
            Log::debug(std::string("FFmpeg: cannot open ") + kLibraries[i] + ": " +
                       (error ? error : "unknown error"));
            return nullptr;
        }
    }
    bool complete = true;
    auto resolve = [&](auto& call, const char* name) {
        for (void* handle : handles) {
            if (void* symbol = dlsym(handle, name)) {
                call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(symbol);
                return;
            }
        }
        Log::debug(std::string("FFmpeg: no ") + name);
        complete = false;
    };
    auto library = std::make_unique<FFmpegLibrary>();
#define ILANYI_FFMPEG_RESOLVE(name) resolve(library->name, #name);
    ILANYI_FFMPEG_CALLS(ILANYI_FFMPEG_RESOLVE)
#undef ILANYI_FFMPEG_RESOLVE
    return complete ? std::move(library) : nullptr;
}

} // namespace

const FFmpegLibrary* FFmpegLibrary::shared() {
    static const std::unique_ptr<FFmpegLibrary> library = load();
    return library.get();
}

} // namespace platform
