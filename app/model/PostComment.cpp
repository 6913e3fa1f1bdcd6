/*
 * Builds a comment from JSON, copying the elements of its "children" list unparsed.
 */
#include "app/model/PostComment.h"

PostComment::PostComment(const nlohmann::json& dict) : PostCommentRecord(dict) {
    // A null list skips the copy and leaves m_children empty.
    if (const auto* list = PXRecordRule::list(dict, "children"))
        m_children.assign(list->begin(), list->end());
}
