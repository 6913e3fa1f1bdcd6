/*
 * Lays out a search result row once and refills it through reloadContent, which also binds the
 * button to the person now shown. The cell knows nothing of the person beyond the texts; what a
 * tap does is left to the caller's function.
 */
#include "app/alumni/ClassmateCell.h"

#include "app/alumni/AlumniLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ClassmateCell::ClassmateCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    m_headerView = std::make_shared<platform::ImageView>(platform::Rect{10, 7, 46, 46});
    m_headerView->setName("headerView");
    AlumniLook::roundAvatar(*m_headerView);
    m_nameL = platform::Label::named("nameL", {66, 10, 165, 20}, 15);
    m_signL = platform::Label::named("signL", {66, 32, 165, 18}, 13);
    m_signL->setTextColor(platform::Color::grayColor());
    m_makeFriendBtn = std::make_shared<platform::Button>(platform::Rect{240, 15, 70, 30});
    m_makeFriendBtn->setName("makeFriendBtn");
    m_makeFriendBtn->setTitle("加好友");
    m_makeFriendBtn->setTitleColor(platform::Color::fromRGB(68, 119, 204));
    AlumniLook::outlineButton(*m_makeFriendBtn);
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // four different pointer types.
    for (const auto& view : {std::static_pointer_cast<platform::View>(m_headerView),
                             std::static_pointer_cast<platform::View>(m_nameL),
                             std::static_pointer_cast<platform::View>(m_signL),
                             std::static_pointer_cast<platform::View>(m_makeFriendBtn)})
        contentView()->addSubview(view);
}

void ClassmateCell::reloadContent(const Content& content, std::function<void()> makeFriendAction) {
    AlumniLook::fetchAvatar(m_headerView, content.head, {60, 60}, "defaultHeader@2x");
    m_nameL->setText(content.name);
    m_signL->setText(content.signature);
    // Actions add up on a button, so the former one goes first; otherwise a reused cell would also
    // run the action of the person it showed before.
    m_makeFriendBtn->removeActions(platform::ControlEvent::TouchUpInside);
    m_makeFriendBtn->addAction(platform::ControlEvent::TouchUpInside, std::move(makeFriendAction));
}
