/*
 * Copies the envelope's texts and parses its body once, at construction; body() builds the field
 * view from that result at each call.
 */
#include "UI/IM/service/DeliverMsg.h"

#include "PXLibrary/PXJsonText.h"
#include "PXLibrary/PXRecordRule.h"

DeliverMsg::DeliverMsg(const nlohmann::json& dict)
    : m_from_user_id(PXRecordRule::text(dict, "from_user_id")),
      m_in_time(PXRecordRule::text(dict, "in_time")), m_fun(PXRecordRule::text(dict, "fun")) {
    const auto* msg = PXRecordRule::value(dict, "msg");
    // A body that is already a JSON object is not taken. The text "null" does count as a body,
    // holding JSON null.
    if (msg && msg->is_string()) {
        auto parsed = PXJsonText::parse(msg->get_ref<const std::string&>());
        if (!parsed.is_discarded())
            m_msg = std::move(parsed);
    }
}

ResolveMsgText DeliverMsg::body() const {
    return m_msg ? ResolveMsgText(*m_msg) : ResolveMsgText();
}
