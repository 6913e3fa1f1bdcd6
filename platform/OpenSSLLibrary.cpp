/*
 * Fills a table of OpenSSL function pointers from libcrypto at run time, once per process, and
 * hands the same table to every caller.
 */
#include "platform/OpenSSLLibrary.h"

#include "platform/SystemLibrary.h"

#include <openssl/opensslv.h>

#include <memory>

namespace platform {
namespace {

#define ILANYI_STRING(x) #x
// The second macro expands its argument before the first quotes it: a major version of 3 gives
// "libcrypto.so.3", not the macro's name.
#define ILANYI_SONAME(major) "libcrypto.so." ILANYI_STRING(major)

std::unique_ptr<OpenSSLLibrary> load() {
    static const SystemLibrary libraries{ILANYI_SONAME(OPENSSL_VERSION_MAJOR)};
    return libraries.calls<OpenSSLLibrary>([](const SystemLibrary& library, OpenSSLLibrary& calls) {
        bool complete = true;
#define ILANYI_OPENSSL_RESOLVE(name) complete = library.resolve(calls.name, #name) && complete;
        ILANYI_OPENSSL_CALLS(ILANYI_OPENSSL_RESOLVE)
#undef ILANYI_OPENSSL_RESOLVE
        return complete;
    });
}

#undef ILANYI_SONAME
#undef ILANYI_STRING

} // namespace

const OpenSSLLibrary* OpenSSLLibrary::shared() {
    static const std::unique_ptr<OpenSSLLibrary> library = load();
    return library.get();
}

} // namespace platform
