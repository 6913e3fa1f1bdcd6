/*
 * Describes the machine from what the system offers: its release file, firmware product name, host
 * name and kernel. These answers are read afresh on each call, while the identifier is cached and
 * stored. It is looked up in memory, then in its file, and is made and written only if both fail.
 * One mutex covers that sequence and the change of file.
 */
#include "platform/Device.h"

#include "platform/OpenSSLLibrary.h"
#include "platform/Paths.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace platform {
namespace {

std::mutex g_mutex;

// Strips quotes together with blanks from both ends, so a quoted "12" with a line break gives 12.
// Text made of nothing else gives the empty text.
std::string trimmed(std::string text) {
    const auto begin = text.find_first_not_of(" \t\r\n\"");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n\"");
    return text.substr(begin, end - begin + 1);
}

// The value of KEY=VALUE in /etc/os-release, quotes removed.
std::string osReleaseValue(const std::string& key) {
    const auto text = readFile("/etc/os-release");
    if (!text)
        return {};
    // The key must stand at the start of the line with "=" right after it, so asking for VERSION
    // does not find VERSION_ID.
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0)
            return trimmed(line.substr(key.size() + 1));
    return {};
}

bool isIdentifier(const std::string& text) {
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes of the 8-4-4-4-12 form; all other places need a hexadecimal digit of either
        // case.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// 16 bytes as an upper-case UUID text (version 4, RFC 4122 variant).
std::string uuidText(std::array<unsigned char, 16> bytes) {
    // The high half of byte 6 becomes 4 and the top two bits of byte 8 become 10: 0xAB turns into
    // 0x4B, 0xFF into 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 15];
    }
    return text;
}

// Derived from the machine's identity with an app-specific key, so the raw machine id is never
// handed out; random when the machine has none.
std::string newIdentifier() {
    const OpenSSLLibrary* crypto = OpenSSLLibrary::shared();
    if (!crypto)
        return {};
    std::array<unsigned char, 16> bytes{};
    const auto machineId = readFile("/etc/machine-id");
    const std::string id = machineId ? trimmed(*machineId) : std::string();
    if (!id.empty()) {
        static constexpr char kPurpose[] = "ilanyi device identifier";
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // The machine id is the HMAC key and kPurpose the message, without its closing zero. The
        // first 16 of the 32 digest bytes are used. The same machine id gives the same result
        // again, and changing kPurpose would change every derived identifier.
        if (crypto->HMAC(crypto->EVP_sha256(), id.data(), static_cast<int>(id.size()),
                         reinterpret_cast<const unsigned char*>(kPurpose), sizeof kPurpose - 1,
                         digest, &length) &&
            length >= bytes.size()) {
            std::copy_n(digest, bytes.size(), bytes.begin());
            return uuidText(bytes);
        }
    }
    // Reached without a machine id and also when the HMAC fails. RAND_bytes() reports success as
    // 1.
    if (crypto->RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        return {};
    return uuidText(bytes);
}

} // namespace

Device& Device::current() {
    static Device device;
    return device;
}

std::string Device::systemName() const {
    return "Linux";
}

std::string Device::systemVersion() const {
    if (auto version = osReleaseValue("VERSION_ID"); !version.empty())
        return version;
    // Some distributions have no VERSION_ID; the kernel release stands in.
    utsname info{};
    return uname(&info) == 0 ? std::string(info.release) : std::string();
}

std::string Device::model() const {
    const auto product = readFile("/sys/class/dmi/id/product_name");
    const std::string name = product ? trimmed(*product) : std::string();
    return name.empty() ? "PC" : name;
}

std::string Device::name() const {
    // Zero-filled and passed one byte short, so a name that is cut off still ends in a zero.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        return {};
    return host;
}

std::string Device::carrierCountryCode() const {
    return {};
}

std::string Device::identifier() {
    // Held through reading, making and writing, so two threads cannot each make an identifier of
    // their own.
    std::lock_guard lock(g_mutex);
    if (!m_identifier.empty())
        return m_identifier;
    const auto file = identifierFile();
    // Only a well-formed identifier is taken from the file; damaged content is replaced by a new
    // one.
    if (const auto stored = readFile(file); stored && isIdentifier(trimmed(*stored))) {
        m_identifier = trimmed(*stored);
        return m_identifier;
    }
    m_identifier = newIdentifier();
    writeFileAtomically(file, m_identifier + "\n");
    return m_identifier;
}

// Takes no lock, since identifier() calls it while holding g_mutex, which is not recursive.
std::filesystem::path Device::identifierFile() const {
    if (!m_identifierFile.empty())
        return m_identifierFile;
    // An empty variable counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "ilanyi/device-identifier";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config/ilanyi/device-identifier";
}

void Device::setIdentifierFile(const std::filesystem::path& file) {
    std::lock_guard lock(g_mutex);
    m_identifierFile = file;
    // Drops the cached identifier so that the next call consults the new file.
    m_identifier.clear();
}

} // namespace platform
