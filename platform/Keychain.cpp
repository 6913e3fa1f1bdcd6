/*
 * Reads, writes and removes secrets through a store that comes from a separately loaded module.
 * Each job runs on the main thread, with the caller waiting for its result, and asks for the store
 * first; without one, reads find nothing and changes report false. Failures the store reports are
 * logged with its error text, except in isAvailable().
 */
#include "platform/Keychain.h"

#include "platform/Log.h"
#include "platform/ModuleLibrary.h"
#include "platform/RunLoop.h"
#include "platform/SecretStore.h"

namespace platform {
namespace {

using detail::SecretStore;

// Read anew by each job, so a changed name applies to the calls that follow.
std::string& serviceName() {
    static std::string name = "ilanyi";
    return name;
}
constexpr auto kProbeKey = "ilanyi.keychain.probe";

// Keychain jobs live on the main thread; other threads wait for them there.
template <typename Fn> auto onMainThread(Fn fn) {
    // fn must return a default-constructible value, so not void. It may capture the caller's
    // locals by reference, as the caller waits until it has run.
    decltype(fn()) result{};
    if (RunLoop::isMainThread())
        result = fn();
    else
        RunLoop::postAndWait([&] { result = fn(); });
    return result;
}

void logFailure(const char* what, const std::string& error) {
    Log::debug(std::string("keychain: ") + what + " failed: " + error);
}

} // namespace

SecretStore* SecretStore::shared() {
    // Loaded once, on first use; a failure stays null for the rest of the process.
    static SecretStore* const loaded = [] {
        const auto entry = ModuleLibrary::entry<SecretStoreEntry>(
            {.environment = "ILANYI_KEYCHAIN_MODULE",
             .fileName = "platform_keychain",
             .builtPath = ILANYI_KEYCHAIN_MODULE,
             .missing = "The keychain library could not be loaded"},
            kSecretStoreEntryName);
        return entry ? entry() : nullptr;
    }();
    return loaded;
}

Keychain& Keychain::shared() {
    static Keychain keychain;
    return keychain;
}

void Keychain::setServiceName(const std::string& name) {
    serviceName() = name;
}

bool Keychain::isAvailable() {
    return onMainThread([] {
        auto* store = SecretStore::shared();
        std::string value, error;
        // NotFound counts as available: the store answered, and the probe key need not exist.
        return store &&
               store->read(serviceName(), kProbeKey, value, error) != SecretStore::Result::Failed;
    });
}

std::optional<std::string> Keychain::read(const std::string& key) {
    return onMainThread([&]() -> std::optional<std::string> {
        auto* store = SecretStore::shared();
        if (!store)
            return std::nullopt;
        std::string value, error;
        switch (store->read(serviceName(), key, value, error)) {
        case SecretStore::Result::Ok:
            return value;
        // A missing key is an ordinary answer and is not logged; the caller gets the same nullopt
        // as for a failure.
        case SecretStore::Result::NotFound:
            return std::nullopt;
        case SecretStore::Result::Failed:
            break;
        }
        logFailure("read", error);
        return std::nullopt;
    });
}

bool Keychain::write(const std::string& key, const std::string& value) {
    return onMainThread([&] {
        auto* store = SecretStore::shared();
        std::string error;
        if (store && store->write(serviceName(), key, value, error) == SecretStore::Result::Ok)
            return true;
        if (store)
            logFailure("write", error);
        return false;
    });
}

bool Keychain::remove(const std::string& key) {
    return onMainThread([&] {
        auto* store = SecretStore::shared();
        std::string error;
        // NotFound is a success too, since the key is absent either way; write() accepts only Ok.
        if (store && store->remove(serviceName(), key, error) != SecretStore::Result::Failed)
            return true;
        if (store)
            logFailure("remove", error);
        return false;
    });
}

} // namespace platform
