/*
 * Builds a topic in two steps: the ForumRecord base is constructed from the JSON, then the
 * constructor body applies Post's own table through PXRecordRule::fill.
 */
#include "app/model/Post.h"

// Both steps get the same dict. The base and the empty strings exist before the body runs, so fill
// works on a fully constructed object.
Post::Post(const nlohmann::json& dict) : ForumRecord(dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Post>> Post::fields() {
    // Covers the members declared in Post itself; what ForumRecord holds is left to its
    // constructor. "attachmentDtos" and "attachmentIds" go into strings like the rest, not into
    // lists. The array is static because the span refers to it without owning it.
    static constexpr PXRecordField<Post> table[] = {
        {"fid", &Post::m_fid},
        {"status", &Post::m_status},
        {"sort", &Post::m_sort},
        {"forumName", &Post::m_forumName},
        {"tid", &Post::m_tid},
        {"author", &Post::m_author},
        {"authorid", &Post::m_authorid},
        {"subject", &Post::m_subject},
        {"originalSubject", &Post::m_originalSubject},
        {"createTime", &Post::m_createTime},
        {"attachment", &Post::m_attachment},
        {"closed", &Post::m_closed},
        {"authoraddress", &Post::m_authoraddress},
        {"authormobile", &Post::m_authormobile},
        {"atmsg", &Post::m_atmsg},
        {"sensitive", &Post::m_sensitive},
        {"attachmentDtos", &Post::m_attachmentDtos},
        {"content", &Post::m_content},
        {"originalContent", &Post::m_originalContent},
        {"views", &Post::m_views},
        {"replies", &Post::m_replies},
        {"lastposter", &Post::m_lastposter},
        {"lastpostdate", &Post::m_lastpostdate},
        {"attachmentIds", &Post::m_attachmentIds},
        {"lid", &Post::m_lid},
        {"attr", &Post::m_attr},
        {"isTop", &Post::m_isTop},
        {"fromType", &Post::m_fromType},
    };
    return table;
}
