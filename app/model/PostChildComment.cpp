/*
 * Adds the key "children" to what PostCommentRecord has already loaded, using the same
 * table-driven fill.
 */
#include "app/model/PostChildComment.h"

PostChildComment::PostChildComment(const nlohmann::json& dict) : PostCommentRecord(dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<PostChildComment>> PostChildComment::fields() {
    // The target is a string, whereas PostComment feeds a list from the same key.
    static constexpr PXRecordField<PostChildComment> table[] = {
        {"children", &PostChildComment::m_children},
    };
    return table;
}
