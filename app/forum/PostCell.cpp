/*
 * Lays out one topic row and fills it from a Post. The constructor makes the labels once with
 * fixed frames, and configerCellByData sets their texts, so a reused cell must be filled again for
 * each topic.
 */
#include "app/forum/PostCell.h"

#include "app/forum/ForumFormat.h"
#include "app/model/Post.h"
#include "platform/ui/Label.h"

using platform::Rect;

PostCell::PostCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    const auto& content = contentView();
    m_titleLabel = std::make_shared<platform::Label>(Rect{10, 4, 300, 22});
    m_titleLabel->setName("titleLabel");
    m_titleLabel->setFont(platform::Font::systemFont(15));
    content->addSubview(m_titleLabel);
    m_autherLabel = std::make_shared<platform::Label>(Rect{10, 28, 220, 18});
    m_autherLabel->setName("autherLabel");
    m_autherLabel->setFont(platform::Font::systemFont(12));
    m_autherLabel->setTextColor(platform::Color::grayColor());
    content->addSubview(m_autherLabel);
    // Right-aligned in 260 to 310, the count ends at the same edge as the title, 10 + 300.
    m_replyLabel = std::make_shared<platform::Label>(Rect{260, 28, 50, 18});
    m_replyLabel->setName("replyLabel");
    m_replyLabel->setFont(platform::Font::systemFont(12));
    m_replyLabel->setTextColor(platform::Color::grayColor());
    m_replyLabel->setTextAlignment(platform::TextAlignment::Right);
    content->addSubview(m_replyLabel);
}

void PostCell::configerCellByData(const Post& post) {
    // A time that is no number gives an empty date, leaving the author and two spaces.
    m_autherLabel->setText(post.author() + "  " + ForumFormat::date(post.createTime()));
    m_replyLabel->setText(post.replies());
    const bool pinned = post.isTop() == "1";
    m_titleLabel->setText(pinned ? "[置顶]" + post.subject() : post.subject());
    // The colour is set in both cases, or a reused cell would keep the red of a pinned topic.
    m_titleLabel->setTextColor(pinned ? platform::Color::redColor()
                                      : platform::Color::blackColor());
}
