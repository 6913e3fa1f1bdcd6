/*
 * Fills the settings from JSON, writes them back and holds the one set in force for the process.
 * Tables pair each JSON key with a member, and fromJson and toJson both loop over them, so the two
 * directions use the same keys. load reads and parses a file and hands the result to fromJson,
 * which starts from the defaults, overwrites the keys it finds and gives up at the first bad value
 * with a message in error. The caller then puts the result in force with setShared; shared returns
 * the current set.
 */
#include "platform/Configuration.h"

#include "platform/Paths.h"

#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

using Json = nlohmann::json;

// One setting: its key in the file and the member it fills.
template <typename T> struct Field {
    const char* key;
    T Configuration::*member;
};

// A new text setting needs a member and a row here to be both read and written. The key may differ
// from the member: "mainBase" fills mainBaseOverride. Keys that no table lists are ignored without
// an error.
constexpr Field<std::string> kTexts[] = {
    {"mainHost", &Configuration::mainHost},
    {"cardHost", &Configuration::cardHost},
    {"chatHost", &Configuration::chatHost},
    {"chatScheme", &Configuration::chatScheme},
    {"mainBase", &Configuration::mainBaseOverride},
    {"forumBase", &Configuration::forumBaseOverride},
    {"cardBase", &Configuration::cardBaseOverride},
    {"mailBridgeBase", &Configuration::mailBridgeBase},
    {"panoramaPage", &Configuration::panoramaPage},
    {"teachingAffairsPage", &Configuration::teachingAffairsPage},
    {"storeIdentifier", &Configuration::storeIdentifier},
    {"aboutCopyright", &Configuration::aboutCopyright},
    {"aboutSupport", &Configuration::aboutSupport},
    {"pushFallbackToken", &Configuration::pushFallbackToken},
    {"pushDeviceToken", &Configuration::pushDeviceToken},
    {"paymentPartner", &Configuration::paymentPartner},
    {"paymentSeller", &Configuration::paymentSeller},
    {"paymentShowUrl", &Configuration::paymentShowUrl},
    {"paymentResultStatus", &Configuration::paymentResultStatus},
};

constexpr Field<int> kPorts[] = {
    {"mainPort", &Configuration::mainPort},           {"forumPort", &Configuration::forumPort},
    {"cardPort", &Configuration::cardPort},           {"chatPort", &Configuration::chatPort},
    {"chatMediaPort", &Configuration::chatMediaPort},
};

constexpr Field<std::filesystem::path> kFiles[] = {
    {"paymentSigningKeyFile", &Configuration::paymentSigningKeyFile},
    {"paymentVerifyKeyFile", &Configuration::paymentVerifyKeyFile},
};

// Durations in seconds: positive, and no longer than their limit.
struct Seconds {
    const char* key;
    double Configuration::*member;
    // The largest value accepted, itself included. The maximum of double stands for no practical
    // limit.
    double limit;
};

constexpr Seconds kSeconds[] = {
    {"chatWatchdogSeconds", &Configuration::chatWatchdogSeconds,
     std::numeric_limits<double>::max()},
    {"chatAckSeconds", &Configuration::chatAckSeconds, 30},
};

std::string httpBase(const std::string& host, int port, const char* path) {
    return "http://" + host + ":" + std::to_string(port) + path;
}

// Guards the pointer g_shared, not the settings behind it: those are const once published and can
// be read without the lock.
std::mutex g_sharedMutex;
std::shared_ptr<const Configuration> g_shared = std::make_shared<Configuration>();

} // namespace

// The override replaces the whole address, path included, so it has to carry its own "/corvane" or
// whatever path its server uses.
std::string Configuration::mainServiceBase() const {
    return mainBaseOverride.empty() ? httpBase(mainHost, mainPort, "/corvane") : mainBaseOverride;
}

std::string Configuration::forumServiceBase() const {
    return forumBaseOverride.empty() ? httpBase(mainHost, forumPort, "/forum") : forumBaseOverride;
}

std::string Configuration::cardServiceBase() const {
    return cardBaseOverride.empty() ? httpBase(cardHost, cardPort, "") : cardBaseOverride;
}

std::string Configuration::chatMediaBase() const {
    return chatScheme + "://" + chatHost + ":" + std::to_string(chatMediaPort);
}

std::optional<SecretBytes> Configuration::readPaymentSigningKey() const {
    if (paymentSigningKeyFile.empty())
        return std::nullopt;
    auto key = readSecretFile(paymentSigningKeyFile);
    if (!key)
        return std::nullopt;
    const std::string_view text = key->view();
    // Finds the first and last characters that are not blank. For "  AB\n" begin is 2 and end is
    // 3, so 2 characters are kept. A file of blanks alone counts as having no key, and once begin
    // is found, end exists too.
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return std::nullopt;
    const auto end = text.find_last_not_of(" \t\r\n");
    key->keep(begin, end - begin + 1);
    return key;
}

// Works on a local copy, so a failure at any key returns nothing rather than half-filled settings.
// error is written on failure and left untouched on success.
std::optional<Configuration> Configuration::fromJson(const nlohmann::json& json,
                                                     const std::filesystem::path& baseDir,
                                                     std::string& error) {
    if (!json.is_object()) {
        error = "the settings must be a JSON object";
        return std::nullopt;
    }
    Configuration config;
    for (const auto& field : kTexts) {
        const auto it = json.find(field.key);
        if (it == json.end())
            continue;
        if (!it->is_string()) {
            error = std::string("setting \"") + field.key + "\" must be a text";
            return std::nullopt;
        }
        config.*field.member = it->get<std::string>();
    }
    // Checked after the loop, so it covers the default as well as a value from the file. The
    // comparison is exact: "HTTPS" is refused.
    if (config.chatScheme != "http" && config.chatScheme != "https") {
        error = "setting \"chatScheme\" must be \"http\" or \"https\"";
        return std::nullopt;
    }
    for (const auto& field : kPorts) {
        const auto it = json.find(field.key);
        if (it == json.end())
            continue;
        // The range is tested as long long before the value is narrowed to int, so a huge number
        // cannot wrap into a valid port. A port written as 8080.0 or "8080" is refused, since
        // neither is a JSON integer.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 65535) {
            error = std::string("setting \"") + field.key + "\" must be a port from 1 to 65535";
            return std::nullopt;
        }
        config.*field.member = it->get<int>();
    }
    for (const auto& field : kSeconds) {
        const auto it = json.find(field.key);
        if (it == json.end())
            continue;
        // Written as !(x > 0) so that a NaN is refused along with zero and negative numbers. With
        // a limit of 30, 30 passes and 30.5 fails.
        if (!it->is_number() || !(it->get<double>() > 0) || it->get<double>() > field.limit) {
            // The limit is named just when it is small enough to mean something: " up to 30" for
            // chatAckSeconds, nothing for the watchdog.
            error = std::string("setting \"") + field.key +
                    "\" must be a positive number of seconds" +
                    (field.limit < 1e9 ? " up to " + std::to_string(int(field.limit)) : "");
            return std::nullopt;
        }
        config.*field.member = it->get<double>();
    }
    for (const auto& field : kFiles) {
        const auto it = json.find(field.key);
        if (it == json.end())
            continue;
        if (!it->is_string()) {
            error = std::string("setting \"") + field.key + "\" must be a text";
            return std::nullopt;
        }
        const std::filesystem::path path = it->get<std::string>();
        // With baseDir /etc/app, "keys/sign.pem" becomes /etc/app/keys/sign.pem. An empty path
        // must stay empty, because readPaymentSigningKey takes that as no key file; joined to
        // baseDir it would name the folder.
        config.*field.member = path.empty() || path.is_absolute() ? path : baseDir / path;
    }
    return config;
}

std::optional<Configuration> Configuration::load(const std::filesystem::path& file,
                                                 std::string& error) {
    const auto text = readFile(file);
    if (!text) {
        error = "cannot read the settings file " + file.string();
        return std::nullopt;
    }
    // The last argument turns exceptions off: malformed text yields a discarded value, tested
    // next, instead of a throw.
    const auto json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        error = "the settings file " + file.string() + " is not valid JSON";
        return std::nullopt;
    }
    // Made absolute first, because a bare file name has an empty parent path and the key files
    // would then depend on the working directory at the time they are read.
    return fromJson(json, std::filesystem::absolute(file).parent_path(), error);
}

// Writes every table entry, defaults included. File settings come out as the paths fromJson
// resolved, and the signing key appears as its path, not its contents.
nlohmann::json Configuration::toJson() const {
    Json json = Json::object();
    for (const auto& field : kTexts)
        json[field.key] = this->*field.member;
    for (const auto& field : kPorts)
        json[field.key] = this->*field.member;
    for (const auto& field : kSeconds)
        json[field.key] = this->*field.member;
    for (const auto& field : kFiles)
        json[field.key] = (this->*field.member).string();
    return json;
}

// The lock covers just the reading of the pointer; the reference is used after it is released. A
// caller that keeps the reference goes on seeing the settings of that moment and must call again
// to see a replacement.
const Configuration& Configuration::shared() {
    std::lock_guard lock(g_sharedMutex);
    return *g_shared;
}

void Configuration::setShared(Configuration configuration) {
    auto next = std::make_shared<const Configuration>(std::move(configuration));
    std::lock_guard lock(g_sharedMutex);
    // The settings replaced stay alive: callers may still hold a reference to them.
    static std::vector<std::shared_ptr<const Configuration>> retired;
    // The old pointer has to be stored before g_shared is overwritten, or its settings would be
    // freed. The list grows by one with each call.
    retired.push_back(g_shared);
    g_shared = std::move(next);
}

} // namespace platform
