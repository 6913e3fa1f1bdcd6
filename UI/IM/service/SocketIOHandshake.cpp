/*
 * Reads the server's colon-separated handshake reply and checks that the session can be used over
 * WebSocket. For "abc:60:60:websocket,xhr-polling" it gives sid "abc" and 60 seconds.
 */
#include "UI/IM/service/SocketIOHandshake.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    // getline yields no last empty part, so it is added here: "abc:60:60:" has four parts and is
    // refused as NoWebSocket, not Malformed.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// Whole text a positive number of seconds, at most the limit; 0 otherwise.
double parseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // "15s" gives 0 because just two of its three characters were read.
        return used == text.size() && std::isfinite(value) && value > 0 &&
                       value <= SocketIOHandshake::kMaxHeartbeatSeconds
                   ? value
                   : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool isSidChar(char c) {
    // The cast matters: isalnum is undefined for negative char values. The sid goes into the
    // WebSocket URL, so '/' and '?' are not accepted.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
           c == '=';
}

} // namespace

std::optional<SocketIOHandshake> SocketIOHandshake::parse(const std::string& body, Fault* fault) {
    const auto refuse = [fault](Fault why) {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    const auto parts = split(body, ':');
    if (parts.size() < 4 || parts[0].empty() ||
        !std::all_of(parts[0].begin(), parts[0].end(), isSidChar))
        return refuse(Fault::Malformed);
    const auto transports = split(parts[3], ',');
    if (std::find(transports.begin(), transports.end(), "websocket") == transports.end())
        return refuse(Fault::NoWebSocket);
    // An unusable heartbeat does not refuse the handshake.
    return SocketIOHandshake{.sid = parts[0], .heartbeatSeconds = parseSeconds(parts[1])};
}
