/*
 * Every read goes through take, which checks the length before it moves the shared position, so a
 * read that fails consumes nothing and a smaller one can still be tried.
 */
#include "platform/ByteReader.h"

namespace platform {

std::optional<std::string_view> ByteReader::take(std::size_t count) {
    if (count > remaining())
        return std::nullopt;
    const auto part = m_bytes.substr(m_position, count);
    m_position += count;
    return part;
}

bool ByteReader::skip(std::size_t count) {
    return take(count).has_value();
}

// Shifts the bytes in from the most significant one down: for the little-endian bytes 34 12, i = 0
// picks index 1 (0x12), then 0x34 follows, giving 0x1234. The width must not exceed 8, or the
// leading bytes are shifted out.
std::optional<std::uint64_t> ByteReader::number(std::size_t width, bool bigEndian) {
    const auto part = take(width);
    if (!part)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const auto byte = static_cast<unsigned char>((*part)[bigEndian ? i : width - 1 - i]);
        value = value << 8 | byte;
    }
    return value;
}

std::optional<std::uint16_t> ByteReader::u16le() {
    if (auto v = number(2, false))
        return static_cast<std::uint16_t>(*v);
    return std::nullopt;
}

std::optional<std::uint32_t> ByteReader::u32le() {
    if (auto v = number(4, false))
        return static_cast<std::uint32_t>(*v);
    return std::nullopt;
}

std::optional<std::uint32_t> ByteReader::u32be() {
    if (auto v = number(4, true))
        return static_cast<std::uint32_t>(*v);
    return std::nullopt;
}

std::optional<std::uint64_t> ByteReader::u64be() {
    return number(8, true);
}

} // namespace platform
