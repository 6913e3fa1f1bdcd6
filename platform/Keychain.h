#pragma once

#include <optional>
#include <string>

namespace platform {

// Named secrets in the desktop's secret service. Without one, nothing is stored: never a
// plaintext fallback.
class Keychain final {
public:
    static Keychain& shared();
    // The name the app's items are filed under ("ilanyi"); tests give each process its own.
    static void setServiceName(const std::string& name);

    bool isAvailable();
    std::optional<std::string> read(const std::string& key);
    bool write(const std::string& key, const std::string& value);
    bool remove(const std::string& key);
};

} // namespace platform
