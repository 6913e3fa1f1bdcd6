#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "UI/IM/service/ResolveMsgText.h"

// What the two pushed message envelopes share: sender, time, sender's name and the body, which
// arrives as JSON text under "msg".
class DeliverMsg {
public:
    const std::string& from_user_id() const { return m_from_user_id; }
    const std::string& in_time() const { return m_in_time; }
    const std::string& fun() const { return m_fun; }
    // The value the body's JSON text makes; nothing when it is not JSON or nests too deep.
    const std::optional<nlohmann::json>& msg() const { return m_msg; }
    // The body's fields; all "" when there is no body.
    ResolveMsgText body() const;

protected:
    explicit DeliverMsg(const nlohmann::json& dict);
    ~DeliverMsg() = default;

private:
    std::string m_from_user_id;
    std::string m_in_time;
    std::string m_fun;
    std::optional<nlohmann::json> m_msg;
};
