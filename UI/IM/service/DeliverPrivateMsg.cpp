/*
 * Reads the shared envelope fields first, then the receiving user.
 */
#include "UI/IM/service/DeliverPrivateMsg.h"

#include "PXLibrary/PXRecordRule.h"

DeliverPrivateMsg::DeliverPrivateMsg(const nlohmann::json& dict)
    : DeliverMsg(dict), m_to_user_id(PXRecordRule::text(dict, "to_user_id")) {}
