/*
 * Shrinks, trims and overwrites key bytes, with the dropped bytes passing through wipe.
 */
#include "platform/SecretBytes.h"

#include "platform/OpenSSLLibrary.h"

#include <algorithm>
#include <cstring>

namespace platform {

SecretBytes::SecretBytes(std::size_t size) : m_bytes(size) {}

void SecretBytes::resize(std::size_t size) {
    // A shrinking vector keeps its buffer, so the cut tail would otherwise stay there.
    if (size < m_bytes.size())
        wipe(m_bytes.data() + size, m_bytes.size() - size);
    m_bytes.resize(size);
}

void SecretBytes::keep(std::size_t begin, std::size_t count) {
    begin = std::min(begin, m_bytes.size());
    count = std::min(count, m_bytes.size() - begin);
    // The ranges may overlap, hence memmove. Of 10 bytes, keep(4, 3) moves bytes 4 to 6 to the
    // front and wipes the last seven.
    std::memmove(m_bytes.data(), m_bytes.data() + begin, count);
    resize(count);
}

void SecretBytes::wipe(void* data, std::size_t size) {
    if (!data || size == 0)
        return;
    // Without libcrypto nothing is signed, but the bytes are wiped all the same.
    if (const OpenSSLLibrary* ssl = OpenSSLLibrary::shared())
        ssl->OPENSSL_cleanse(data, size);
    else
        explicit_bzero(data, size);
}

} // namespace platform
