#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A cursor over bytes that never reads past their end: every read says whether the bytes were
// there.
class ByteReader final {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_bytes.size() - m_position; }

    std::optional<std::string_view> take(std::size_t count);
    bool skip(std::size_t count);
    std::optional<std::uint16_t> u16le();
    std::optional<std::uint32_t> u32le();
    std::optional<std::uint32_t> u32be();
    std::optional<std::uint64_t> u64be();

private:
    std::optional<std::uint64_t> number(std::size_t width, bool bigEndian);

    std::string_view m_bytes;
    std::size_t m_position = 0;
};

} // namespace platform
