#pragma once

#include "UI/IM/standalone/WCMessageObject.h"
#include "UI/IM/standalone/WCUserObject.h"

#include <utility>

// A message with its user, of an earlier design; nothing makes one.
class WCMessageUserUnionObject final {
public:
    const WCMessageObject& message() const { return m_message; }
    void setMessage(WCMessageObject value) { m_message = std::move(value); }
    const WCUserObject& user() const { return m_user; }
    void setUser(WCUserObject value) { m_user = std::move(value); }

private:
    WCMessageObject m_message;
    WCUserObject m_user;
};
