#include "platform/Preferences.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

namespace platform {
namespace {

// The stored object; a file that does not hold one is kept aside, not overwritten later.
nlohmann::json loadObject(const std::filesystem::path& file) {
    const auto bytes = readFile(file);
    if (!bytes)
        return nlohmann::json::object();
    auto parsed = nlohmann::json::parse(*bytes, nullptr, false);
    if (parsed.is_object())
        return parsed;
    const auto aside = moveAside(file);
    Log::debug("preferences: " + file.string() + " does not parse, " +
               (aside ? "kept as " + aside->string() : std::string("could not be moved aside")));
    return nlohmann::json::object();
}

// The leading whole number of a text, as a number's text reads (sign, digits; anything after
// the digits is ignored); 0 when the text starts with no number.
long long leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value > (std::numeric_limits<long long>::max() - 9) / 10)
            return negative ? std::numeric_limits<long long>::min()
                            : std::numeric_limits<long long>::max();
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// A text counts as YES when, after blanks, a sign and leading zeros, it starts with Y, T or a
// digit 1 to 9.
bool textAsBool(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i == text.size())
        return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

long long doubleAsInteger(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<long long>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

} // namespace

struct Preferences::Impl {
    std::filesystem::path file;
    mutable std::mutex mutex;
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;

    // Writes through at once so that nothing set is lost when the process ends abruptly;
    // a failed write leaves the store dirty for the next synchronize().
    bool writeLocked() {
        dirty = !writeFileAtomically(
            file, values.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
        return !dirty;
    }
};

Preferences& Preferences::standard() {
    static Preferences instance(Paths::preferences() / "preferences.json");
    return instance;
}

Preferences::Preferences(std::filesystem::path file) : m_impl(std::make_unique<Impl>()) {
    m_impl->file = std::move(file);
    m_impl->values = loadObject(m_impl->file);
}

Preferences::~Preferences() {
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->dirty)
        m_impl->writeLocked();
}

std::optional<nlohmann::json> Preferences::objectForKey(const std::string& key) const {
    std::lock_guard lock(m_impl->mutex);
    const auto it = m_impl->values.find(key);
    if (it == m_impl->values.end())
        return std::nullopt;
    return *it;
}

std::optional<std::string> Preferences::stringForKey(const std::string& key) const {
    const auto value = objectForKey(key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return value->get<std::string>();
    if (value->is_number())
        return value->dump();
    return std::nullopt;
}

bool Preferences::boolForKey(const std::string& key) const {
    const auto value = objectForKey(key);
    return value && boolValue(*value);
}

bool Preferences::boolValue(const nlohmann::json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string())
        return textAsBool(value.get<std::string>());
    return false;
}

long long Preferences::integerForKey(const std::string& key) const {
    const auto value = objectForKey(key);
    if (!value)
        return 0;
    if (value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    if (value->is_number_integer())
        return value->is_number_unsigned()
                   ? static_cast<long long>(std::min<std::uint64_t>(
                         value->get<std::uint64_t>(),
                         static_cast<std::uint64_t>(std::numeric_limits<long long>::max())))
                   : value->get<long long>();
    if (value->is_number_float())
        return doubleAsInteger(value->get<double>());
    if (value->is_string())
        return leadingInteger(value->get<std::string>());
    return 0;
}

void Preferences::setObject(const std::string& key, const nlohmann::json& value) {
    std::lock_guard lock(m_impl->mutex);
    auto& stored = m_impl->values[key];
    // The file already holds an unchanged value (a launch sets the same flags each time).
    if (stored == value && !stored.is_null() && !m_impl->dirty)
        return;
    stored = value;
    m_impl->writeLocked();
}

void Preferences::setString(const std::string& key, const std::string& value) {
    setObject(key, value);
}

void Preferences::setBool(const std::string& key, bool value) {
    setObject(key, value);
}

void Preferences::setInteger(const std::string& key, long long value) {
    setObject(key, value);
}

void Preferences::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->values.erase(key) > 0)
        m_impl->writeLocked();
}

bool Preferences::synchronize() {
    std::lock_guard lock(m_impl->mutex);
    return !m_impl->dirty || m_impl->writeLocked();
}

void Preferences::reload() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->values = loadObject(m_impl->file);
    m_impl->dirty = false;
}

const std::filesystem::path& Preferences::file() const {
    return m_impl->file;
}

} // namespace platform
