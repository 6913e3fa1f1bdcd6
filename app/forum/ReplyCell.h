#pragma once

#include "app/forum/ForumFaceText.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class PostComment;

namespace platform {
class Label;
} // namespace platform

// A reply to a comment: "name:text" with its faces, and its date.
class ReplyCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ReplyCellId";

    ReplyCell();

    void configCellByData(const PostComment& reply);
    static double getCellHeightByData() { return 60; }

    const std::shared_ptr<platform::Label>& allContentL() const { return m_allContentL; }

private:
    std::shared_ptr<platform::Label> m_allContentL;
    std::shared_ptr<platform::Label> m_timeL;
    std::shared_ptr<platform::Label> m_authorL;
    ForumFaceText m_text;
};
