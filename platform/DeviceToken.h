#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A push-notification device token: raw bytes, printed as the phone platform prints them.
class DeviceToken final {
public:
    // The preferences key under which the app keeps the printed token.
    static constexpr const char* kPreferencesKey = "DEVICE_TOKEN";

    explicit DeviceToken(std::vector<std::uint8_t> bytes);
    // From hexadecimal digits (blanks ignored); nothing for any other character or an odd count.
    static std::optional<DeviceToken> fromHex(const std::string& hex);

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    // "<xxxxxxxx xxxxxxxx ...>": lower-case hex in groups of four bytes inside angle brackets.
    std::string description() const;

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace platform
