#pragma once

#include "app/forum/ForumFaceText.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class PostComment;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A comment of a topic: avatar, name, floor and date, the text with its faces, a reply button
// and, on the user's own comments, a delete button.
class CommentCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "myClubCellId";
    static constexpr double kTextWidth = 244;

    CommentCell();

    // account: the signed-in user's, whose comments can be deleted.
    void configerCellWithComment(const std::shared_ptr<PostComment>& comment,
                                 const std::string& account);
    static double getCellHeight(const PostComment& comment);
    // Whether the comment has replies.
    static bool hasReplies(const PostComment& comment);

    const std::shared_ptr<PostComment>& comment() const { return m_comment; }
    const std::shared_ptr<platform::Label>& timeL() const { return m_timeL; }
    const std::shared_ptr<platform::Label>& contentL() const { return m_contentL; }
    const std::shared_ptr<platform::Button>& commentBtn() const { return m_commentBtn; }
    const std::shared_ptr<platform::Button>& deleteBtn() const { return m_deleteBtn; }
    const std::shared_ptr<platform::View>& faceLayout() const { return m_text.faceLayout(); }

private:
    std::shared_ptr<PostComment> m_comment;
    std::shared_ptr<platform::ImageView> m_iconImgV;
    std::shared_ptr<platform::Label> m_nameL;
    std::shared_ptr<platform::Label> m_timeL;
    std::shared_ptr<platform::Label> m_contentL;
    std::shared_ptr<platform::Button> m_commentBtn;
    std::shared_ptr<platform::Button> m_deleteBtn;
    ForumFaceText m_text;
};
