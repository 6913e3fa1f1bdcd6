/*
 * Turns received socket.io frames into packets and packets back into frame text. A received frame
 * goes through splitPayload first, and each piece then through decode, which cuts it at the colons
 * and lets decodeData fill the fields that belong to the packet's type; a failure there drops the
 * whole packet. For sending, heartbeat, disconnect and event build a packet and encode writes it
 * out. encode reads the raw data and not name or args, so event has to render those two into data
 * itself.
 */
#include "UI/IM/service/SocketIOPacket.h"

#include <array>
#include <charconv>

#include "PXLibrary/PXJsonText.h"

namespace {

// The position in the table is the number sent in an error packet, so the order of the entries
// must stay.
constexpr std::array<const char*, 3> kReasons = {"transport not supported", "client not handshaken",
                                                 "unauthorized"};
constexpr std::array<const char*, 1> kAdvice = {"reconnect"};
constexpr std::string_view kFrameMark = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// Takes the text only if all of it is a decimal number that fits 64 bits: "12" gives 12, while "",
// "-1", "12a" and an overflowing number give nothing. Ids, ack ids, table indexes and payload
// lengths all rely on this strictness.
std::optional<std::uint64_t> parseNumber(std::string_view text) {
    std::uint64_t value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// An index that is no number or lies past the table gives "", so an unknown code doesn't make the
// packet fail: in kReasons "1" gives "client not handshaken" and "7" gives "".
template <std::size_t N>
std::string tableEntry(const std::array<const char*, N>& table, std::string_view index) {
    auto i = parseNumber(index);
    return i && *i < N ? table[*i] : "";
}

nlohmann::json parseArray(std::string_view text) {
    auto parsed = PXJsonText::parse(text);
    return parsed.is_array() ? std::move(parsed) : nlohmann::json::array();
}

// Bytes that the next `units` UTF-16 code units take in UTF-8 text; nothing when it runs out.
std::optional<std::size_t> bytesForUtf16Units(std::string_view text, std::uint64_t units) {
    std::size_t pos = 0;
    while (units > 0) {
        if (pos >= text.size())
            return std::nullopt;
        auto lead = static_cast<unsigned char>(text[pos]);
        // The lead byte tells the length of the UTF-8 sequence. A four-byte character is a
        // surrogate pair in UTF-16 and so counts as two units; a count that would end between its
        // halves is refused below.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint64_t width = length == 4 ? 2 : 1;
        if (width > units)
            return std::nullopt;
        pos += length;
        units -= width;
    }
    // A last character cut short pushes pos past the end of the text, which counts as running out.
    return pos <= text.size() ? std::optional(pos) : std::nullopt;
}

// Returns false only when an event has no string name or an ack has no valid id. An error packet
// with unknown codes still passes, with empty texts.
bool decodeData(SocketIOPacket& packet) {
    using Type = SocketIOPacket::Type;
    switch (packet.type) {
    case Type::Event: {
        auto parsed = PXJsonText::parse(packet.data);
        if (!parsed.is_object())
            return false;
        const auto name = parsed.find("name");
        if (name == parsed.end() || !name->is_string())
            return false;
        packet.name = name->get<std::string>();
        if (const auto args = parsed.find("args"); args != parsed.end() && args->is_array())
            packet.args = std::move(*args);
        return true;
    }
    case Type::Ack: {
        std::string_view rest = packet.data;
        // With digits only, this is npos and the substr below takes the whole text. "12+[1]" gives
        // ackId 12 and args [1]; plain "12" leaves args the empty array.
        auto digits = rest.find_first_not_of("0123456789");
        auto ackId = parseNumber(rest.substr(0, digits));
        if (!ackId)
            return false;
        packet.ackId = *ackId;
        if (digits != std::string_view::npos && rest[digits] == '+')
            packet.args = parseArray(rest.substr(digits + 1));
        return true;
    }
    case Type::Error: {
        std::string_view rest = packet.data;
        auto plus = rest.find('+');
        packet.reason = tableEntry(kReasons, rest.substr(0, plus));
        if (plus != std::string_view::npos)
            packet.advice = tableEntry(kAdvice, rest.substr(plus + 1));
        return true;
    }
    default:
        return true;
    }
}

} // namespace

// Example: 5:1+::{"name":"x"} gives type Event, id 1, ackWithData true, an empty endpoint and the
// JSON as data. The colon after the id is required, so "2::" is the shortest heartbeat taken. Data
// may hold colons itself, as only the first one after the endpoint splits.
std::optional<SocketIOPacket> SocketIOPacket::decode(std::string_view frame) {
    // type
    if (frame.size() < 3 || frame[0] < '0' || frame[0] > '8' || frame[1] != ':')
        return std::nullopt;
    SocketIOPacket packet;
    packet.type = static_cast<Type>(frame[0] - '0');
    std::string_view rest = frame.substr(2);

    // id and "+"
    auto colon = rest.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view idPart = rest.substr(0, colon);
    if (!idPart.empty() && idPart.back() == '+') {
        packet.ackWithData = true;
        idPart.remove_suffix(1);
    }
    if (!idPart.empty()) {
        packet.id = parseNumber(idPart);
        if (!packet.id)
            return std::nullopt;
    }
    rest = rest.substr(colon + 1);

    // endpoint and data
    colon = rest.find(':');
    packet.endpoint = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos)
        packet.data = std::string(rest.substr(colon + 1));

    if (!decodeData(packet))
        return std::nullopt;
    return packet;
}

// A frame without the leading mark comes back whole as the single packet. In a marked frame, a bad
// length or a text that is too short ends the loop, and the packets read up to there are kept.
std::vector<std::string> SocketIOPacket::splitPayload(std::string_view frame) {
    if (!frame.starts_with(kFrameMark))
        return {std::string(frame)};
    std::vector<std::string> packets;
    while (frame.starts_with(kFrameMark)) {
        frame.remove_prefix(kFrameMark.size());
        auto end = frame.find(kFrameMark);
        auto length = parseNumber(frame.substr(0, end));
        if (end == std::string_view::npos || !length)
            break;
        frame.remove_prefix(end + kFrameMark.size());
        auto bytes = bytesForUtf16Units(frame, *length);
        if (!bytes)
            break;
        packets.emplace_back(frame.substr(0, *bytes));
        frame.remove_prefix(*bytes);
    }
    return packets;
}

SocketIOPacket SocketIOPacket::heartbeat() {
    SocketIOPacket packet;
    packet.type = Type::Heartbeat;
    return packet;
}

SocketIOPacket SocketIOPacket::disconnect() {
    SocketIOPacket packet;
    packet.type = Type::Disconnect;
    return packet;
}

SocketIOPacket SocketIOPacket::event(const std::string& name, const nlohmann::json& args,
                                     std::optional<std::uint64_t> id) {
    SocketIOPacket packet;
    packet.type = Type::Event;
    packet.name = name;
    // A value that is no array becomes the only argument: "x" is sent as ["x"], and null as
    // [null].
    packet.args = args.is_array() ? args : nlohmann::json::array({args});
    packet.id = id;
    packet.ackWithData = id.has_value();
    // {"name":…,"args":[…]}, the name first as the server's own client writes it
    const auto dump = [](const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    packet.data = "{\"name\":" + dump(name);
    // Empty arguments are left out; decodeData then leaves args at its default, the empty array.
    if (!packet.args.empty())
        packet.data += ",\"args\":" + dump(packet.args);
    packet.data += "}";
    return packet;
}

// Event "hi" with id 3 and arguments [1] becomes 5:3+::{"name":"hi","args":[1]}, and a heartbeat
// "2::". The type is written as its enum value, so the enum's order is part of the protocol.
std::string SocketIOPacket::encode() const {
    std::string text = std::to_string(static_cast<int>(type)) + ":";
    if (id)
        text += std::to_string(*id);
    if (ackWithData)
        text += "+";
    text += ":" + endpoint;
    if (!data.empty())
        text += ":" + data;
    return text;
}
