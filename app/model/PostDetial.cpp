/*
 * Builds a topic record from a parsed JSON object in three steps: the base class receives the
 * dictionary, the key table drives the string fields of this class, and the attachment list is
 * copied separately.
 */
#include "app/model/PostDetial.h"

PostDetial::PostDetial(const nlohmann::json& dict) : ForumRecord(dict) {
    PXRecordRule::fill(*this, dict, fields());
    // The list has no row in fields(), whose rows point at string members. A null result skips the
    // copy and leaves m_attachmentList empty. The elements are copied in as JSON, so the record
    // does not depend on dict staying alive.
    if (const auto* list = PXRecordRule::list(dict, "attachmentList"))
        m_attachmentList.assign(list->begin(), list->end());
}

std::span<const PXRecordField<PostDetial>> PostDetial::fields() {
    // The table must stay static, because the returned span only points at its rows.
    static constexpr PXRecordField<PostDetial> table[] = {
        {"fid", &PostDetial::m_fid},
        {"name", &PostDetial::m_name},
        {"status", &PostDetial::m_status},
        {"nickName", &PostDetial::m_nickName},
        {"forumName", &PostDetial::m_forumName},
        {"tid", &PostDetial::m_tid},
        {"author", &PostDetial::m_author},
        {"authorid", &PostDetial::m_authorid},
        {"subject", &PostDetial::m_subject},
        {"createTime", &PostDetial::m_createTime},
        {"attachment", &PostDetial::m_attachment},
        {"closed", &PostDetial::m_closed},
        {"authoraddress", &PostDetial::m_authoraddress},
        {"authormobile", &PostDetial::m_authormobile},
        {"atmsg", &PostDetial::m_atmsg},
        {"content", &PostDetial::m_content},
        {"views", &PostDetial::m_views},
        {"replies", &PostDetial::m_replies},
        {"lastposter", &PostDetial::m_lastposter},
        {"lastpostdate", &PostDetial::m_lastpostdate},
        {"attachmentIds", &PostDetial::m_attachmentIds},
        {"gender", &PostDetial::m_gender},
        {"birthday", &PostDetial::m_birthday},
        {"userType", &PostDetial::m_userType},
        {"credits", &PostDetial::m_credits},
        {"pic", &PostDetial::m_pic},
    };
    return table;
}
