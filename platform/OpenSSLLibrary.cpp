#include "platform/OpenSSLLibrary.h"

#include "platform/SystemLibrary.h"

#include <openssl/opensslv.h>

#include <memory>

namespace platform {
namespace {

#define ILANYI_STRING(x) #x
#define ILANYI_SONAME(major) "libcrypto.so." ILANYI_STRING(major)

std::unique_ptr<OpenSSLLibrary> load() {
    static const SystemLibrary libraries{ILANYI_SONAME(OPENSSL_VERSION_MAJOR)};
    if (!libraries.isOpen())
        return nullptr;
    auto library = std::make_unique<OpenSSLLibrary>();
    bool complete = true;
#define ILANYI_OPENSSL_RESOLVE(name) complete = libraries.resolve(library->name, #name) && complete;
    ILANYI_OPENSSL_CALLS(ILANYI_OPENSSL_RESOLVE)
#undef ILANYI_OPENSSL_RESOLVE
    return complete ? std::move(library) : nullptr;
}

#undef ILANYI_SONAME
#undef ILANYI_STRING

} // namespace

const OpenSSLLibrary* OpenSSLLibrary::shared() {
    static const std::unique_ptr<OpenSSLLibrary> library = load();
    return library.get();
}

} // namespace platform
