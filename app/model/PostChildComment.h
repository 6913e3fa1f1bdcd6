/*
 * Holds a nested reply: the shared comment fields plus its own "children" as text. PostComment can
 * keep such records through shared_ptr in its list of replies.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/PostCommentRecord.h"

// A reply as it arrives nested inside a comment.
class PostChildComment final : public PostCommentRecord {
public:
    PostChildComment() = default;
    explicit PostChildComment(const nlohmann::json& dict);

    // A string, not a list, so replies below this level are not available as records.
    const std::string& children() const { return m_children; }
    void setChildren(std::string value) { m_children = std::move(value); }

private:
    static std::span<const PXRecordField<PostChildComment>> fields();

    std::string m_children;
};
