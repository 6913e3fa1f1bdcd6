/*
 * Loads a club from JSON: the constructor passes itself, the JSON and the table from fields() to
 * PXRecordRule::fill, so the mapping is data rather than code.
 */
#include "app/model/MyClub.h"

MyClub::MyClub(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<MyClub>> MyClub::fields() {
    // Static storage keeps the array alive after the return, so the span does not dangle. A new
    // member needs a row here to be loaded.
    static constexpr PXRecordField<MyClub> table[] = {
        {"fid", &MyClub::m_fid},
        {"status", &MyClub::m_status},
        {"moderator", &MyClub::m_moderator},
        {"nickName", &MyClub::m_nickName},
        {"forumName", &MyClub::m_forumName},
        {"forumIcon", &MyClub::m_forumIcon},
        {"createDate", &MyClub::m_createDate},
        {"forumThreads", &MyClub::m_forumThreads},
        {"forumPosts", &MyClub::m_forumPosts},
        {"forumDesc", &MyClub::m_forumDesc},
        {"forumAttentions", &MyClub::m_forumAttentions},
        {"userId", &MyClub::m_userId},
        {"userName", &MyClub::m_userName},
    };
    return table;
}
