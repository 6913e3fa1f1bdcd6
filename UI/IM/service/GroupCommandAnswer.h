#pragma once

#include "UI/IM/service/IMMessageManager.h"

#include <optional>
#include <string>

// What the answer to a discussion-group command tells the user.
class GroupCommandAnswer final {
public:
    // Sent, but no acknowledgement came: the service may have done it.
    static constexpr const char* kNoAnswer = "未收到聊天服务的应答，结果未知，请稍后查看";

    // The service acknowledged with "success" 1.
    static bool succeeded(const IMMessageManager::Answer& answer);
    // The text to show when it did not succeed: notSent when it could not be sent, kNoAnswer
    // when no acknowledgement came, the service's "msg" when it refused with one, else refused
    // (nothing: the refusal shows nothing). Nothing on success.
    static std::optional<std::string> failure(const IMMessageManager::Answer& answer,
                                              const std::string& notSent,
                                              const std::optional<std::string>& refused);
};
