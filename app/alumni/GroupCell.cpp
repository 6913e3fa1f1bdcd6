/*
 * Lays out a class group row once in the constructor and refills it from a group record in
 * reloadContent. The views are kept as members, so a reused row changes its texts, avatar and
 * button without building new views. The apply state decides both the button's title and whether
 * it carries an action.
 */
#include "app/alumni/GroupCell.h"

#include "app/alumni/AlumniLook.h"
#include "app/model/AlumunsGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

GroupCell::GroupCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    m_headerIV = std::make_shared<platform::ImageView>(platform::Rect{10, 9, 50, 50});
    m_headerIV->setName("headerIV");
    AlumniLook::roundAvatar(*m_headerIV);
    m_nameL = platform::Label::named("nameL", {70, 8, 165, 20}, 15);
    m_deptL = platform::Label::named("deptL", {70, 29, 165, 18}, 13);
    m_deptL->setTextColor(platform::Color::darkGrayColor());
    m_numL = platform::Label::named("numL", {70, 47, 165, 16}, 12);
    m_numL->setTextColor(platform::Color::grayColor());
    m_joinBtn = std::make_shared<platform::Button>(platform::Rect{245, 19, 65, 30});
    m_joinBtn->setName("joinBtn");
    m_joinBtn->setTitleColor(platform::Color::fromRGB(68, 119, 204));
    AlumniLook::outlineButton(*m_joinBtn);
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from the differing view pointers.
    for (const auto& view : {std::static_pointer_cast<platform::View>(m_headerIV),
                             std::static_pointer_cast<platform::View>(m_nameL),
                             std::static_pointer_cast<platform::View>(m_deptL),
                             std::static_pointer_cast<platform::View>(m_numL),
                             std::static_pointer_cast<platform::View>(m_joinBtn)})
        contentView()->addSubview(view);
}

void GroupCell::reloadContent(const AlumunsGroup& group, std::function<void()> joinAction) {
    AlumniLook::fetchAvatar(m_headerIV, group.chead(), {60, 60}, "alumnusHeader@2x");
    m_nameL->setText(group.className());
    m_deptL->setText(group.fName());
    m_numL->setText(group.count() + "人");
    // Clears the action left from an earlier fill first: a reused row would otherwise still apply
    // to the previous group, or run two actions on one tap.
    m_joinBtn->removeActions(platform::ControlEvent::TouchUpInside);
    if (group.isApply() == "1") {
        m_joinBtn->setTitle(kJoined);
    } else if (group.isApply() == "2") {
        m_joinBtn->setTitle(kWaiting);
    } else {
        // States other than "1" and "2", an empty one included, end up here, the one branch that
        // hands over joinAction.
        m_joinBtn->setTitle(kJoin);
        m_joinBtn->addAction(platform::ControlEvent::TouchUpInside, std::move(joinAction));
    }
}
