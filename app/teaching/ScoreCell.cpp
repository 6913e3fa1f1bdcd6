/*
 * Builds a 44-point row of three labels and fills it from a Score. The constructor lays the labels
 * out once; showScore then replaces the three texts and the score's colour, so a reused cell keeps
 * nothing of its former row. The colour comes from isFailing, which reads the number at the start
 * of the score text.
 */
#include "app/teaching/ScoreCell.h"

#include "app/model/Score.h"

#include <cctype>

ScoreCell::ScoreCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 44});
    m_nameLabel = platform::Label::named("nameLabel", {12, 0, 190, 44}, 15);
    // The columns do not overlap: name 12 to 202, credit 204 to 254, score 256 to 312, within a
    // width of 320.
    m_creditLael = platform::Label::named("creditLael", {204, 0, 50, 44}, 14);
    m_creditLael->setTextColor(platform::Color::darkGrayColor());
    m_creditLael->setTextAlignment(platform::TextAlignment::Center);
    m_numLabel = std::make_shared<platform::Label>(platform::Rect{256, 0, 56, 44});
    m_numLabel->setName("numLabel");
    m_numLabel->setFont(platform::Font::boldSystemFont(15));
    m_numLabel->setTextAlignment(platform::TextAlignment::Center);
    for (const auto& label : {m_nameLabel, m_creditLael, m_numLabel})
        contentView()->addSubview(label);
}

void ScoreCell::showScore(const Score& score) {
    m_nameLabel->setText(score.courseName());
    m_creditLael->setText(score.creditHour());
    m_numLabel->setText(score.score());
    m_numLabel->setTextColor(isFailing(score.score()) ? platform::Color::redColor()
                                                      : platform::Color::blackColor());
}

bool ScoreCell::isFailing(const std::string& score) {
    std::size_t i = 0;
    while (i < score.size() && std::isspace(static_cast<unsigned char>(score[i])))
        ++i;
    bool negative = false;
    if (i < score.size() && (score[i] == '-' || score[i] == '+'))
        negative = score[i++] == '-';
    long value = 0;
    // Reading stops once value reaches 1000, so a long run of digits cannot overflow. "59.5" ends
    // at the point with 59 and fails; "60" passes.
    for (; i < score.size() && std::isdigit(static_cast<unsigned char>(score[i])) && value < 1000;
         ++i)
        value = value * 10 + (score[i] - '0');
    // A minus sign fails the score whatever digits follow it.
    return negative || value < 60;
}
