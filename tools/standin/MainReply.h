#pragma once

// The main service's reply envelope and request body, shared by its stand-in endpoints.
#include "tools/standin/StandinServer.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

namespace standin {

// {"success", "code", "msg", "items"}; no "items" when items is null.
inline Reply envelope(bool success, const std::string& code, const std::string& msg,
                      nlohmann::json items) {
    nlohmann::json reply{{"success", success ? 1 : 0}, {"code", code}, {"msg", msg}};
    if (!items.is_null())
        reply["items"] = std::move(items);
    return Reply::json(reply.dump());
}

inline Reply ok(const std::string& msg, nlohmann::json items = nlohmann::json::array()) {
    return envelope(true, "0000", msg, std::move(items));
}

inline Reply failure(const std::string& code, const std::string& msg) {
    return envelope(false, code, msg, nullptr);
}

// The JSON object of the "requestBody" field, or nothing.
inline std::optional<nlohmann::json> body(const RecordedRequest& request) {
    const auto field = request.field("requestBody");
    if (!field)
        return std::nullopt;
    auto value = nlohmann::json::parse(*field, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return std::nullopt;
    return value;
}

} // namespace standin
