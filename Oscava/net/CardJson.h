#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace oscava {

// Reading the card server's replies: {"success", "msg", "obj"}.
class CardJson final {
public:
    // The reply bytes as JSON; JSON null when they do not parse or nest too deeply.
    static nlohmann::json parse(std::string_view bytes);
    // The value's text form: a text unchanged, a number as its decimal text, true and false as
    // "1" and "0", null as "<null>", containers as their JSON text.
    static std::string text(const nlohmann::json& value);
    // The value under key of an object, or null when absent or not an object.
    static const nlohmann::json& member(const nlohmann::json& object, std::string_view key);
    // "success" whose text form is "1".
    static bool isSuccess(const nlohmann::json& envelope);
    // The reply's "msg" as text when it is a non-empty text or a number, else fallback.
    static std::string message(const nlohmann::json& reply, const std::string& fallback);
};

} // namespace oscava
