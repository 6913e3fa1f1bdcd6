/*
 * Turns reply bytes into JSON and reads values out of it. The calls chain without checks between
 * them: parse gives JSON null for a bad reply, member gives null for anything but an object, and
 * text still renders that null.
 */
#include "Oscava/net/CardJson.h"

#include "PXLibrary/PXJsonText.h"

namespace oscava {

nlohmann::json CardJson::parse(std::string_view bytes) {
    auto value = PXJsonText::parse(bytes);
    if (value.is_discarded())
        return nullptr;
    return value;
}

std::string CardJson::text(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        return value.get_ref<const std::string&>();
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "1" : "0";
    case nlohmann::json::value_t::null:
        return "<null>";
    default:
        // With replace, invalid UTF-8 becomes U+FFFD; dump's default handler would throw.
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

const nlohmann::json& CardJson::member(const nlohmann::json& object, std::string_view key) {
    // Static, so the reference returned for a missing key outlives the call.
    static const nlohmann::json null;
    if (!object.is_object())
        return null;
    auto it = object.find(key);
    return it == object.end() ? null : *it;
}

bool CardJson::isSuccess(const nlohmann::json& envelope) {
    // Accepts true, 1 and "1" alike; a missing key reads "<null>" and so fails.
    return text(member(envelope, "success")) == "1";
}

std::string CardJson::message(const nlohmann::json& reply, const std::string& fallback) {
    const auto& msg = member(reply, "msg");
    if (msg.is_number() || (msg.is_string() && !msg.get_ref<const std::string&>().empty()))
        return text(msg);
    return fallback;
}

} // namespace oscava
