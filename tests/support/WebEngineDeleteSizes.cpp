// Linked into every test program under AddressSanitizer (tests/support/CMakeLists.txt).
//
// The web engine deletes some of its own objects through a type of another size, and
// AddressSanitizer can suppress its new/delete size check only for the whole process
// (new_delete_type_mismatch=0), not by frame or library. These sized deletes stand in front of
// the sanitizer's: a delete whose size is not the block's and that the web engine's own code calls
// goes on as a plain delete, which every other check of the sanitizer still sees (a double or
// invalid free, new against malloc); every other delete, ours above all, goes to the sanitizer's
// sized delete as it is.
#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <new>

// The sanitizer's allocator (GCC ships its runtime without the header that declares these).
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);

namespace {

using SizedDelete = void (*)(void*, std::size_t) noexcept;

// The sanitizer's own operator, found after this program's.
SizedDelete sanitizers(const char* name) {
    return reinterpret_cast<SizedDelete>(dlsym(RTLD_NEXT, name));
}

bool isWebEngineCode(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) != 0 && info.dli_fname &&
           std::strstr(info.dli_fname, "/libQt6WebEngineCore.so") != nullptr;
}

bool isWebEngineDeleteOfAnotherSize(void* p, std::size_t size, const void* caller) {
    return p && __sanitizer_get_ownership(p) && __sanitizer_get_allocated_size(p) != size &&
           isWebEngineCode(caller);
}

} // namespace

void operator delete(void* p, std::size_t size) noexcept {
    static const SizedDelete sized = sanitizers("_ZdlPvm");
    if (isWebEngineDeleteOfAnotherSize(p, size, __builtin_return_address(0)))
        return ::operator delete(p);
    sized(p, size);
}

void operator delete[](void* p, std::size_t size) noexcept {
    static const SizedDelete sized = sanitizers("_ZdaPvm");
    if (isWebEngineDeleteOfAnotherSize(p, size, __builtin_return_address(0)))
        return ::operator delete[](p);
    sized(p, size);
}
