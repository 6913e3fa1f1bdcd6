// Feeds arbitrary JSON to the chat client's event handlers: as an event's arguments, or as the
// body text of a pushed message.
#include "PXLibrary/PXJsonText.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/SocketIOClient.h"
#include "app/model/AlumniFriend.h"
#include "app/state/GlobalSetting.h"
#include "platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The events whose arguments the client reads ("force_off_line" reads none and shows an alert).
constexpr const char* kEvents[] = {"msg", "group_msg"};

void fileContact(const std::string& id, const std::string& name) {
    auto contact = std::make_shared<AlumniFriend>();
    contact->setId(id);
    contact->setName(name);
    contact->setHead("/head/" + id + ".png");
    gSetting().imLinkManInfo()[id] = contact;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every skipped event is logged: keep the log file (in the scratch data root) empty
    std::error_code ec;
    const auto log = platform::Log::file();
    std::filesystem::create_directories(log.parent_path(), ec);
    std::filesystem::create_symlink("/dev/null", log, ec);

    auto user = std::make_shared<User>();
    user->setUserId("1");
    user->setName("张三");
    gSetting().setLoginUser(user);
    fileContact("9", "李四");
    fileContact("2#17", "临床医学17级");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    nlohmann::json args;
    if (selector & 0x80) {
        const nlohmann::json envelope = {
            {"from_user_id", "9"},   {"to_user_id", "1"},
            {"to_group_id", "2#17"}, {"in_time", "2026-12-01 08:30:00"},
            {"fun", "李四"},         {"msg", text}};
        args = nlohmann::json::array({nlohmann::json::array({envelope})});
    } else {
        // As the packet decoder reads an event's arguments
        args = PXJsonText::parse(text);
        if (args.is_discarded())
            return 0;
    }
    static SocketIOClient client(nullptr);
    IMMessageManager::shareMessageInstance().didReceiveEvent(
        client, kEvents[selector % std::size(kEvents)], std::move(args), [] {});
    return 0;
}
