#pragma once

#include <string>

#include "UI/IM/service/DeliverMsg.h"

// One pushed private message ("to_user_id" names its receiver).
class DeliverPrivateMsg final : public DeliverMsg {
public:
    explicit DeliverPrivateMsg(const nlohmann::json& dict);

    const std::string& to_user_id() const { return m_to_user_id; }

private:
    std::string m_to_user_id;
};
