/*
 * Loads the comment fields that PostComment and PostChildComment share. ForumRecord is constructed
 * first, then this table is applied, and last the derived constructor deals with "children" in its
 * own way.
 */
#include "app/model/PostCommentRecord.h"

// The derived members are not constructed yet while this body runs, so it must work on the fields
// of this class alone. That is why "children" is handled in the derived constructors.
PostCommentRecord::PostCommentRecord(const nlohmann::json& dict) : ForumRecord(dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<PostCommentRecord>> PostCommentRecord::fields() {
    // "children" has no row because the two derived classes keep it in different types, a string
    // and a list. "childrenNum" has one and is loaded as text, independently of how many replies
    // end up stored.
    static constexpr PXRecordField<PostCommentRecord> table[] = {
        {"fid", &PostCommentRecord::m_fid},
        {"status", &PostCommentRecord::m_status},
        {"dateline", &PostCommentRecord::m_dateline},
        {"nickName", &PostCommentRecord::m_nickName},
        {"tid", &PostCommentRecord::m_tid},
        {"pid", &PostCommentRecord::m_pid},
        {"ppid", &PostCommentRecord::m_ppid},
        {"author", &PostCommentRecord::m_author},
        {"authorid", &PostCommentRecord::m_authorid},
        {"subject", &PostCommentRecord::m_subject},
        {"originalSubject", &PostCommentRecord::m_originalSubject},
        {"attachment", &PostCommentRecord::m_attachment},
        {"authoraddress", &PostCommentRecord::m_authoraddress},
        {"authormobile", &PostCommentRecord::m_authormobile},
        {"atmsg", &PostCommentRecord::m_atmsg},
        {"sensitive", &PostCommentRecord::m_sensitive},
        {"attachmentDtos", &PostCommentRecord::m_attachmentDtos},
        {"fromType", &PostCommentRecord::m_fromType},
        {"pic", &PostCommentRecord::m_pic},
        {"message", &PostCommentRecord::m_message},
        {"originalMessage", &PostCommentRecord::m_originalMessage},
        {"childrenNum", &PostCommentRecord::m_childrenNum},
        {"topicAuthorid", &PostCommentRecord::m_topicAuthorid},
        {"floor", &PostCommentRecord::m_floor},
        {"topicStatus", &PostCommentRecord::m_topicStatus},
        {"pubAuthor", &PostCommentRecord::m_pubAuthor},
        {"pubContent", &PostCommentRecord::m_pubContent},
    };
    return table;
}
