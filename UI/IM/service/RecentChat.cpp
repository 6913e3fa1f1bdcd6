/*
 * Fills a conversation from a stored JSON record through a table of keys and members.
 */
#include "UI/IM/service/RecentChat.h"

RecentChat::RecentChat(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// The third value in the neverReadNum row is its fallback; the other rows give none of their own.
std::span<const PXRecordField<RecentChat>> RecentChat::fields() {
    static constexpr PXRecordField<RecentChat> table[] = {
        {"loginUserId", &RecentChat::m_loginUserId},
        {"otherId", &RecentChat::m_otherId},
        {"otherName", &RecentChat::m_otherName},
        {"msgType", &RecentChat::m_msgType},
        {"content", &RecentChat::m_content},
        {"contentTime", &RecentChat::m_contentTime},
        {"neverReadNum", &RecentChat::m_neverReadNum, "0"},
        {"otherHeader", &RecentChat::m_otherHeader},
    };
    return table;
}
