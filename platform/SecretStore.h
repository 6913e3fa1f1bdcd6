#pragma once

// The seam between platform::Keychain and QtKeychain, which lives in a module loaded with the
// first use of the keychain, so that it and the secret service's libraries stay out of the app's
// start. Only plain C++ crosses it: the module links nothing of platform/.

#include <string>

namespace platform::detail {

// The desktop's secret service; each call runs to its end on the main thread.
class SecretStore {
public:
    enum class Result { Ok, NotFound, Failed };

    virtual ~SecretStore() = default;
    // value: the secret read; error: why a call failed.
    virtual Result read(const std::string& service, const std::string& key, std::string& value,
                        std::string& error) = 0;
    virtual Result write(const std::string& service, const std::string& key,
                         const std::string& value, std::string& error) = 0;
    virtual Result remove(const std::string& service, const std::string& key,
                          std::string& error) = 0;

    // The store, loaded on the first call; null (and a log line) when the module is missing.
    static SecretStore* shared();
};

// The module's one exported symbol: the store, made on the first call.
using SecretStoreEntry = SecretStore* (*)();
inline constexpr const char* kSecretStoreEntryName = "ilanyi_secret_store";

} // namespace platform::detail
