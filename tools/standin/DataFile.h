#pragma once

// Reading the stand-ins' sample data.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace standin {

// The file's bytes, or empty when it cannot be read.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file's JSON, or null when it is missing or not JSON.
inline nlohmann::json readJson(const std::filesystem::path& file) {
    auto value = nlohmann::json::parse(readBytes(file), nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

// The string under key of a JSON object, or empty.
inline std::string text(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace standin
