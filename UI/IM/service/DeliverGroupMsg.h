#pragma once

#include <string>

#include "UI/IM/service/DeliverMsg.h"

// One pushed group message ("to_group_id" names its receiver).
class DeliverGroupMsg final : public DeliverMsg {
public:
    explicit DeliverGroupMsg(const nlohmann::json& dict);

    const std::string& to_group_id() const { return m_to_group_id; }

private:
    std::string m_to_group_id;
};
