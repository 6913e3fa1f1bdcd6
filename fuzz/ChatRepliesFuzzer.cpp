// Feeds arbitrary text to what the chat takes from its server besides pushed messages: the
// handshake reply, and the replies to its group commands and contact updates (groups with their
// members, users), which land in the contact tables and the store.
#include "PXLibrary/PXJsonText.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/SocketIOHandshake.h"
#include "app/state/GlobalSetting.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto user = std::make_shared<User>();
    user->setUserId("1");
    user->setName("张三");
    gSetting().setLoginUser(user);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (selector == 0) {
        const auto handshake = SocketIOHandshake::parse(text);
        if (handshake && (handshake->sid.empty() || handshake->heartbeatSeconds < 0 ||
                          handshake->heartbeatSeconds > SocketIOHandshake::kMaxHeartbeatSeconds))
            std::abort();
        return 0;
    }
    const nlohmann::json reply = PXJsonText::parse(text);
    if (reply.is_discarded())
        return 0;
    auto& chat = IMMessageManager::shareMessageInstance();
    if (selector == 1)
        chat.groupInfos(reply);
    else
        chat.reciveFriendshipMsg(reply);
    // The tables grow with every input: start each from nothing
    gSetting().imGroupInfo().clear();
    gSetting().imLinkManInfo().clear();
    return 0;
}
