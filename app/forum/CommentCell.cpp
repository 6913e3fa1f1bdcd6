/*
 * Builds the row for one comment, fills it, and works out its height without needing a cell. The
 * constructor lays out the fixed parts once, and configerCellWithComment then replaces their
 * contents for each record. getCellHeight measures the text again by itself, so both must use the
 * same font size and width or text and row no longer fit each other. The date label gets no text
 * here; timeL() hands it out for that.
 */
#include "app/forum/CommentCell.h"

#include "app/forum/ForumFormat.h"
#include "app/model/PostComment.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

using platform::Rect;

namespace {

// Used for the label's font and for both measurements, which must agree.
constexpr double kFontSize = 14;

std::shared_ptr<platform::Label> makeLabel(const Rect& frame, const char* name) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setName(name);
    return label;
}

std::shared_ptr<platform::Button> makeButton(const Rect& frame, const char* name,
                                             const char* title) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    button->setTitle(title);
    button->setTitleFont(platform::Font::systemFont(12));
    button->setTitleColor(platform::Color::fromRGB(40, 120, 220));
    return button;
}

} // namespace

// m_text takes the content label in its constructor, so the label is made in the initializer list.
// Members are initialized in declaration order, so m_contentL has to stay declared before m_text.
CommentCell::CommentCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      m_contentL(makeLabel({68, 60, kTextWidth, 22}, "contentL")),
      m_text(m_contentL, *contentView()) {
    const auto& content = contentView();
    m_iconImgV = std::make_shared<platform::ImageView>(Rect{10, 7, 50, 50});
    m_iconImgV->setName("iconImgV");
    ForumFormat::roundPicture(*m_iconImgV);
    content->addSubview(m_iconImgV);
    m_nameL = makeLabel({68, 10, 150, 20}, "nameL");
    m_nameL->setFont(platform::Font::systemFont(13));
    content->addSubview(m_nameL);
    m_timeL = makeLabel({68, 32, 170, 18}, "timeL");
    m_timeL->setFont(platform::Font::systemFont(12));
    m_timeL->setTextColor(platform::Color::grayColor());
    content->addSubview(m_timeL);
    m_contentL->setFont(platform::Font::systemFont(kFontSize));
    m_contentL->setNumberOfLines(0);
    content->addSubview(m_contentL);
    m_commentBtn = makeButton({230, 8, 40, 24}, "commentBtn", "回复");
    content->addSubview(m_commentBtn);
    m_deleteBtn = makeButton({272, 8, 40, 24}, "deleteBtn", "删除");
    content->addSubview(m_deleteBtn);
}

bool CommentCell::hasReplies(const PostComment& comment) {
    return !comment.children().empty();
}

void CommentCell::configerCellWithComment(const std::shared_ptr<PostComment>& comment,
                                          const std::string& account) {
    // Stored before the null check, so comment() becomes null too, while the labels keep what they
    // showed.
    m_comment = comment;
    if (!comment)
        return;
    ForumFormat::fetchAvatar(m_iconImgV, comment->pic());
    // The author's account name stands in when there is no nickname.
    m_nameL->setText(comment->nickName().empty() ? comment->author() : comment->nickName());
    // A face layout taller than the plain text gets its room (the row height grows with it).
    const double height = ForumFaceText::height(
        comment->message(),
        std::max(22.0, ForumFormat::textHeight(comment->message(), kFontSize, kTextWidth)));
    // The plain height handed to ForumFaceText is at least 22: a text measured at 17 counts as 22,
    // one measured at 51 stays 51.
    const Rect frame{68, 60, kTextWidth, height};
    m_contentL->setFrame(frame);
    m_text.show(comment->message(), comment->message(), frame);
    // The empty account is ruled out first, otherwise a comment with an empty author would match a
    // user who is not signed in.
    m_deleteBtn->setHidden(account.empty() || comment->author() != account);
    // Both colours are set explicitly, because a reused cell may still have the other one.
    m_contentL->setTextColor(hasReplies(*comment) ? platform::Color::fromRGB(255, 128, 0)
                                                  : platform::Color::blackColor());
}

double CommentCell::getCellHeight(const PostComment& comment) {
    // The same 62 + 15 as below, with no text height added.
    if (comment.message().empty())
        return 77;
    // A text height of 40 gives a row of 40 + 62 + 15 = 117. The text starts at 60, so 17 points
    // stay free under it. The minimum of 22 is not applied here: a height of 17 gives a row of 94,
    // and a label of 22 ends at 82, still inside it.
    return ForumFaceText::height(comment.message(), ForumFormat::textHeight(
                                                        comment.message(), kFontSize, kTextWidth)) +
           62 + 15;
}
