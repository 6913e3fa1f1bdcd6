#include "app/teaching/OnDutyCell.h"

#include "app/model/OnDuty.h"

OnDutyCell::OnDutyCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 44});
    m_nameL = std::make_shared<platform::Label>(platform::Rect{12, 2, 170, 22});
    m_nameL->setName("nameL");
    m_nameL->setFont(platform::Font::systemFont(15));
    m_leaderL = std::make_shared<platform::Label>(platform::Rect{12, 23, 170, 19});
    m_leaderL->setName("leaderL");
    m_leaderL->setFont(platform::Font::systemFont(12));
    m_leaderL->setTextColor(platform::Color::darkGrayColor());
    m_timeL = std::make_shared<platform::Label>(platform::Rect{182, 0, 90, 44});
    m_timeL->setName("timeL");
    m_timeL->setFont(platform::Font::systemFont(13));
    m_timeL->setTextColor(platform::Color::grayColor());
    m_timeL->setTextAlignment(platform::TextAlignment::Center);
    m_callBtn = std::make_shared<platform::Button>(platform::Rect{276, 7, 36, 30});
    m_callBtn->setName("callBtn");
    m_callBtn->setImage(platform::Image::named("callPhone"));
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             m_nameL, m_leaderL, m_timeL, m_callBtn})
        contentView()->addSubview(view);
}

void OnDutyCell::showDuty(const OnDuty& duty) {
    m_nameL->setText(duty.watchPerson() + "(" + duty.typeName() + ")");
    m_leaderL->setText("带班领导：" + duty.watchLeader());
    m_timeL->setText(duty.beginTime() + "-" + duty.endTime());
}
