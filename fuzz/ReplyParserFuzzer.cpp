// Feeds arbitrary bytes as the reply of every request type through the API client's parser.
#include "PXLibrary/NetworkHeader.h"
#include "app/api/ReplyParser.h"
#include "app/api/RequestCatalogue.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
// Every type of the catalogue, the download types and a few outside every range.
std::uint32_t requestType(std::uint8_t selector) {
    const auto endpoints = RequestCatalogue::endpoints();
    const std::uint32_t others[] = {
        number(ReqType::Download), number(ReqType::ResizedDownload), 99, 188, 190, 191};
    const std::size_t index = selector % (endpoints.size() + std::size(others));
    return index < endpoints.size() ? number(endpoints[index].type)
                                    : others[index - endpoints.size()];
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ilanyi-fuzz.XXXXXX").string();
    if (const char* home = mkdtemp(pattern.data()))
        platform::Paths::setHome(home);
    // The parser logs every reply: keep the log file empty and the target's stderr closed
    // (libFuzzer keeps its own reports).
    std::error_code ec;
    const auto log = platform::Log::file();
    std::filesystem::create_directories(log.parent_path(), ec);
    std::filesystem::create_symlink("/dev/null", log, ec);
    static char closeStderr[] = "-close_fd_mask=2";
    static char* newArgv[66];
    const int count = *argc < 64 ? *argc : 64;
    for (int i = 0; i < count; ++i)
        newArgv[i] = (*argv)[i];
    newArgv[count] = closeStderr;
    newArgv[count + 1] = nullptr;
    *argc = count + 1;
    *argv = newArgv;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    NetworkHeader header;
    header.setReqType(requestType(data[0]));
    header.setReqName("fuzz");
    header.setData(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    ReplyParser::filter(header);
    return 0;
}
