// Feeds arbitrary bytes to the AMR and 3GP voice reader and decodes what it takes.
#include "UI/IM/service/AmrCodec.h"
#include "UI/IM/service/AmrFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = AmrFile::read(bytes);
    if (read.status != AmrFile::Status::Ok && !read.frames.empty())
        std::abort();
    for (const auto frame : read.frames) {
        // Each frame lies inside the input and is as long as its type says
        if (frame.empty() || frame.data() < bytes.data() ||
            frame.data() + frame.size() > bytes.data() + bytes.size() ||
            frame.size() != AmrFile::frameSize(static_cast<std::uint8_t>(frame[0])))
            std::abort();
    }
    const auto decoded = AmrCodec::decode(bytes);
    if (decoded.status != read.status ||
        decoded.pcm.size() != read.frames.size() * AmrCodec::kFrameSamples)
        std::abort();
    return 0;
}
