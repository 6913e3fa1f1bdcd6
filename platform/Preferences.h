#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The user-preferences store: a JSON object of texts, booleans, numbers, dictionaries and lists,
// kept under the data root and written atomically. Safe from any thread.
class Preferences final {
public:
    static Preferences& standard();
    explicit Preferences(std::filesystem::path file);
    ~Preferences();

    std::optional<nlohmann::json> objectForKey(const std::string& key) const;
    // A text, or a number as its decimal text; nothing for anything else.
    std::optional<std::string> stringForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    // A stored value as a yes or no: a boolean, a number other than 0, or a text that starts,
    // after blanks, a sign and leading zeros, with Y, T or a digit 1 to 9.
    static bool boolValue(const nlohmann::json& value);
    long long integerForKey(const std::string& key) const;

    void setObject(const std::string& key, const nlohmann::json& value);
    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, long long value);
    void removeObjectForKey(const std::string& key);

    // Writes to disk (temporary file, then rename); true on success.
    bool synchronize();
    // Drops the in-memory state and reads the file again (tests: "restart").
    void reload();

    const std::filesystem::path& file() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
