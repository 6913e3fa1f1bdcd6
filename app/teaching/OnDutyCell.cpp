/*
 * Builds and fills a 44-point duty row: two lines of text at the left, the hours in the middle and
 * a call button at the right. The constructor creates the views once, and showDuty rewrites the
 * three texts for each entry.
 */
#include "app/teaching/OnDutyCell.h"

#include "app/model/OnDuty.h"

OnDutyCell::OnDutyCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 44});
    m_nameL = platform::Label::named("nameL", {12, 2, 170, 22}, 15);
    m_leaderL = platform::Label::named("leaderL", {12, 23, 170, 19}, 12);
    m_leaderL->setTextColor(platform::Color::darkGrayColor());
    m_timeL = platform::Label::named("timeL", {182, 0, 90, 44}, 13);
    m_timeL->setTextColor(platform::Color::grayColor());
    m_timeL->setTextAlignment(platform::TextAlignment::Center);
    m_callBtn = std::make_shared<platform::Button>(platform::Rect{276, 7, 36, 30});
    m_callBtn->setName("callBtn");
    m_callBtn->setImage(platform::Image::named("callPhone"));
    // The element type is spelled out because labels and a button are mixed, and a plain braced
    // list could not deduce a common type.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             m_nameL, m_leaderL, m_timeL, m_callBtn})
        contentView()->addSubview(view);
}

void OnDutyCell::showDuty(const OnDuty& duty) {
    m_nameL->setText(duty.watchPerson() + "(" + duty.typeName() + ")");
    m_leaderL->setText("带班领导：" + duty.watchLeader());
    m_timeL->setText(duty.beginTime() + "-" + duty.endTime());
}
