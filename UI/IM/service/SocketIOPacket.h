#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// One socket.io 0.9 packet: "type:id[+]:endpoint[:data]".
class SocketIOPacket final {
public:
    enum class Type { Disconnect, Connect, Heartbeat, Message, Json, Event, Ack, Error, Noop };

    Type type = Type::Noop;
    std::optional<std::uint64_t> id; // the message id; an event with one asks for an ack
    bool ackWithData = false;        // "+" after the id: the ack carries the handler's arguments
    std::string endpoint;
    std::string data; // the raw data part

    // Decoded data, by type
    std::string name;                              // Event
    nlohmann::json args = nlohmann::json::array(); // Event, Ack: always an array
    std::uint64_t ackId = 0;                       // Ack
    std::string reason;                            // Error: "client not handshaken", ...
    std::string advice;                            // Error: "reconnect" or ""

    // Nothing for a frame that is not a well-formed packet.
    static std::optional<SocketIOPacket> decode(std::string_view frame);
    // A frame may carry several packets framed as "\uFFFD<length>\uFFFD<packet>".
    static std::vector<std::string> splitPayload(std::string_view frame);

    static SocketIOPacket heartbeat();
    static SocketIOPacket event(const std::string& name, const nlohmann::json& args,
                                std::optional<std::uint64_t> id);
    static SocketIOPacket disconnect();

    std::string encode() const;
};
