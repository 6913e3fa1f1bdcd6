// Feeds arbitrary frames to the socket.io packet decoder: split, decode, encode and decode again.
#include "UI/IM/service/SocketIOPacket.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    for (const auto& text : SocketIOPacket::splitPayload(frame)) {
        auto packet = SocketIOPacket::decode(text);
        if (!packet)
            continue;
        // What we encode of a decoded packet must decode to the same kind of packet
        auto again = SocketIOPacket::decode(packet->encode());
        if (!again || again->type != packet->type)
            std::abort();
    }
    return 0;
}
