#pragma once

// The card service's reply envelope and the form values its handlers read.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

inline Reply envelope(bool success, const nlohmann::json& msg, const nlohmann::json& obj) {
    return Reply::json(
        nlohmann::json{{"success", success ? 1 : 0}, {"msg", msg}, {"obj", obj}}.dump());
}

inline Reply failure(const std::string& msg) {
    return envelope(false, msg, nullptr);
}

// A form field of up to six digits as a number, else fallback.
inline int intField(const RecordedRequest& request, const std::string& name, int fallback) {
    auto text = request.field(name);
    if (!text || text->empty() || text->size() > 6 ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::stoi(*text);
}

// A JSON value as text: a string unchanged, anything else as its JSON text.
inline std::string valueText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The elements of list on page (from 1) of pageSize (1 to 100) from the request's "pageIndex"
// and "pageSize".
inline nlohmann::json page(const nlohmann::json& list, const RecordedRequest& request) {
    const int number = std::max(1, intField(request, "pageIndex", 1));
    const int size = std::clamp(intField(request, "pageSize", 10), 1, 100);
    nlohmann::json slice = nlohmann::json::array();
    if (!list.is_array())
        return slice;
    for (auto i = static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(size);
         i < list.size() && slice.size() < static_cast<std::size_t>(size); ++i)
        slice.push_back(list[i]);
    return slice;
}

// Requests about the signed-in card carry the session token.
inline bool signedIn(const RecordedRequest& request, const std::string& token) {
    return request.field("iPlanetDirectoryPro") == token;
}

inline bool isDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12", "12.5" or "12.50" in hundredths; nothing for any other text.
inline std::optional<long long> hundredths(const std::string& text) {
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (!isDigits(whole) || whole.size() > 9 || fraction.size() > 2 ||
        (point != std::string::npos && !isDigits(fraction)))
        return std::nullopt;
    auto cents = fraction;
    cents.resize(2, '0');
    return std::stoll(whole) * 100 + std::stoll(cents);
}

inline const char* kExpired = "登录已过期，请重新登录";

} // namespace standin
