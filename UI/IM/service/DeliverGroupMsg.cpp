/*
 * Reads the shared envelope fields first, then the receiving group.
 */
#include "UI/IM/service/DeliverGroupMsg.h"

#include "PXLibrary/PXRecordRule.h"

DeliverGroupMsg::DeliverGroupMsg(const nlohmann::json& dict)
    : DeliverMsg(dict), m_to_group_id(PXRecordRule::text(dict, "to_group_id")) {}
