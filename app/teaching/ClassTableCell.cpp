/*
 * Draws one timetable row with the period at the left, then the course name, a place icon and the
 * place. Both show methods set every part of the row, so a reused cell keeps nothing of the row it
 * showed before.
 */
#include "app/teaching/ClassTableCell.h"

#include "app/model/ClassTable.h"

ClassTableCell::ClassTableCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 44});
    m_classHourLabel = std::make_shared<platform::Label>(platform::Rect{0, 0, 56, 44});
    m_classHourLabel->setName("classHourLabel");
    m_classHourLabel->setFont(platform::Font::boldSystemFont(15));
    m_classHourLabel->setTextColor(platform::Color::fromRGB(32, 150, 174));
    m_classHourLabel->setTextAlignment(platform::TextAlignment::Center);
    m_nameLabel = platform::Label::named("nameLabel", {62, 0, 150, 44}, 15);
    m_addressImg = std::make_shared<platform::ImageView>(platform::Rect{214, 14, 16, 16});
    m_addressImg->setName("addressImg");
    m_adressLabel = platform::Label::named("adressLabel", {232, 0, 84, 44}, 12);
    m_adressLabel->setNumberOfLines(2);
    m_adressLabel->setTextColor(platform::Color::darkGrayColor());
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             m_classHourLabel, m_nameLabel, m_addressImg, m_adressLabel})
        contentView()->addSubview(view);
}

// Clears the course, place and icon as well, since a reused cell may still hold another row's
// lesson.
void ClassTableCell::showPeriod(const std::string& label) {
    m_classHourLabel->setText(label);
    m_nameLabel->setText("");
    m_adressLabel->setText("");
    m_addressImg->setImage({});
}

void ClassTableCell::showLesson(const ClassTable& lesson) {
    // Starts from the cleared row, so the early return for a lesson without a course leaves just
    // the period label.
    showPeriod(lesson.attendNode());
    if (lesson.courseName().empty())
        return;
    m_nameLabel->setText(lesson.courseName());
    m_addressImg->setImage(platform::Image::named("addressImg.png"));
    // A lesson with a course but no place shows "未知" beside the icon.
    m_adressLabel->setText(lesson.attendClassPlace().empty() ? "未知" : lesson.attendClassPlace());
}
