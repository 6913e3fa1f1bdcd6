#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class Post;

namespace platform {
class Label;
} // namespace platform

// A row of a club's topics: title (pinned ones in red), author and date, reply count.
class PostCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "postCellId";
    static constexpr double kHeight = 50;

    PostCell();

    void configerCellByData(const Post& post);

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_autherLabel;
    std::shared_ptr<platform::Label> m_replyLabel;
};
