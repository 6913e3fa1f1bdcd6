#pragma once

#include <optional>
#include <string>

// The socket.io 0.9 handshake reply: "sid:heartbeat timeout:close timeout:transports".
struct SocketIOHandshake {
    // The longest heartbeat timeout taken; a longer one (or none) turns heartbeats off.
    static constexpr double kMaxHeartbeatSeconds = 24 * 3600;

    // Why a reply is refused.
    enum class Fault { Malformed, NoWebSocket };

    std::string sid;
    double heartbeatSeconds = 0; // 0: the server sends no heartbeats

    // The sid goes into the WebSocket's path: only letters, digits and "-_.=" make it.
    static std::optional<SocketIOHandshake> parse(const std::string& body, Fault* fault = nullptr);
};
