/*
 * Builds the fixed layout of a ticket cell once, in the constructor, and leaves the texts to
 * whoever fills the cell through the label getters. The labels sit inside the pictures, so their
 * coordinates count from the picture that holds them. Only the three state pictures change
 * afterwards, through showState().
 */
#include "Oscava/standalone/GlideCell.h"

#include "Oscava/entry/CellParts.h"

namespace oscava {

GlideCell::GlideCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const double width = bounds().width;
    // The ticket spans 4 to 99 vertically, which leaves 14 of the cell's 113 free below it.
    m_backgroudImage = CellParts::picture(*contentView(), {10, 4, width - 20, 95}, "");
    auto& ticket = *m_backgroudImage;
    m_leftImage = CellParts::picture(ticket, {0, 0, 47, 95}, "");
    m_labels[0] = CellParts::label(*m_leftImage, {0, 8, 44, 30}, 10);
    m_labels[0]->setFont(platform::Font::fontWithName("Zapfino", 10));
    m_labels[0]->setTextColor(platform::Color(1, 0.5, 0, 1));
    m_labels[0]->setTextAlignment(platform::TextAlignment::Center);
    auto date = CellParts::picture(*m_leftImage, {5.5, 32.5, 36, 12}, "listli_date");
    m_labels[1] = CellParts::label(*date, {0, 0, 36, 12}, 10);
    m_labels[1]->setTextColor(platform::Color::whiteColor());
    m_labels[1]->setTextAlignment(platform::TextAlignment::Center);

    CellParts::label(ticket, {62, 5, 70, 30}, 16)->setText("补助账号:");
    m_labels[2] = CellParts::label(ticket, {134, 5, 100, 30}, 16);
    CellParts::picture(ticket, {55, 37.5, 245, 1}, "listli_dottedlineRepeat");
    const char* const captions[] = {"子系统名称:", "交易名称:", "补助类型:"};
    const double valueY[] = {40, 58.5, 77};
    for (int i = 0; i < 3; ++i) {
        CellParts::icon(ticket, i, 52, 40 + 20 * i);
        CellParts::label(ticket, {65, 40 + 18.5 * i, 70, 15}, 13)->setText(captions[i]);
        // Values sit level with their captions: for i = 1 the caption is at 40 + 18.5 = 58.5, the
        // same as valueY[1], and the label goes to slot 4, read as title5Label().
        m_labels[3 + i] = CellParts::label(ticket, {137, valueY[i], 85, 15}, 12);
    }
    CellParts::picture(ticket, {222, 40, 4, 46}, "bz_formline");
    m_labels[6] = CellParts::label(ticket, {230, 55, 70, 20}, 14);
    m_labels[6]->setTextAlignment(platform::TextAlignment::Right);
    m_rightImage = CellParts::picture(ticket, {255, 12, 39, 14}, "");
    showState(false);
}

// Background, left and right pictures are switched together, so a cell reused for a subsidy in
// another state keeps nothing of the old one.
void GlideCell::showState(bool paidOut) {
    m_backgroudImage->setImage(
        platform::Image::named(paidOut ? "bz_form_cenerrepeat_normal" : "bz_form_cenerrepeat"));
    m_leftImage->setImage(platform::Image::named(paidOut ? "bz_form_left_normal" : "bz_form_left"));
    m_rightImage->setImage(platform::Image::named(paidOut ? "bz_yl" : "bz_wl"));
}

} // namespace oscava
