/*
 * Lays out a reply row with fixed frames and refills the same labels each time the cell is reused.
 * The text takes 40 points and the date 18 below it, which together fit the row height of 60.
 */
#include "app/forum/ReplyCell.h"

#include "UI/IM/faces/CreateChatMsgView.h"
#include "app/forum/ForumFormat.h"
#include "app/model/PostComment.h"
#include "platform/ui/Label.h"

using platform::Rect;

// The text label is made in the initializer list because m_text is built from it. Members are
// initialised in the order of their declaration, so the label has to stay declared before m_text.
ReplyCell::ReplyCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      m_allContentL(std::make_shared<platform::Label>(Rect{68, 0, 240, 40})),
      m_text(m_allContentL, *contentView()) {
    const auto& content = contentView();
    m_allContentL->setName("allContentL");
    m_allContentL->setFont(platform::Font::systemFont(13));
    m_allContentL->setNumberOfLines(2);
    content->addSubview(m_allContentL);
    m_timeL = std::make_shared<platform::Label>(Rect{68, 40, 240, 18});
    m_timeL->setName("timeL");
    m_timeL->setFont(platform::Font::systemFont(11));
    m_timeL->setTextColor(platform::Color::grayColor());
    content->addSubview(m_timeL);
    m_authorL = std::make_shared<platform::Label>(Rect{10, 10, 50, 20});
    m_authorL->setName("authorL");
    m_authorL->setHidden(true);
    content->addSubview(m_authorL);
}

void ReplyCell::configCellByData(const PostComment& reply) {
    // The author stands in when there is no nickname.
    const std::string& name = reply.nickName().empty() ? reply.author() : reply.nickName();
    // The line is passed twice, once with its faces converted and once as the raw message, along
    // with the same frame the label got in the constructor.
    m_text.show(name + ":" + CreateChatMsgView::forumStringToFaceGif(reply.message()),
                name + ":" + reply.message(), {68, 0, 240, 40});
    m_timeL->setText(ForumFormat::date(reply.dateline()));
}
