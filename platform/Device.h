#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The machine the app runs on, as the phone platform describes its device.
class Device final {
public:
    static Device& current();

    std::string systemName() const;    // "Linux"
    std::string systemVersion() const; // the distribution's version ("12"), else the kernel's
    std::string model() const;         // the kind of machine (its product name), else "PC"
    std::string name() const;          // the name the user gave the machine (host name)
    // The mobile carrier's ISO country code: empty, a desktop has no carrier.
    std::string carrierCountryCode() const;

    // An identifier of this machine for this app that survives reinstalls: kept outside the data
    // root, derived from the machine identity when there is one, else random.
    std::string identifier();
    // Where the identifier is kept (default: $XDG_CONFIG_HOME/ilanyi/device-identifier).
    std::filesystem::path identifierFile() const;
    void setIdentifierFile(const std::filesystem::path& file);

private:
    Device() = default;
    std::filesystem::path m_identifierFile;
    std::string m_identifier;
};

} // namespace platform
