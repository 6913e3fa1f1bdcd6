#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/PostChildComment.h"
#include "app/model/PostCommentRecord.h"

// A comment of a topic, or a reply to a comment.
class PostComment final : public PostCommentRecord {
public:
    PostComment() = default;
    explicit PostComment(const nlohmann::json& dict);

    // An entry of the replies: a reply element as it stands, or a reply record.
    using Child = std::variant<nlohmann::json, std::shared_ptr<PostChildComment>>;

    // The elements of the reply's "children"; the parser appends records. Never absent.
    std::vector<Child>& children() { return m_children; }
    const std::vector<Child>& children() const { return m_children; }

private:
    std::vector<Child> m_children;
};
