/*
 * Lays out a found card once, at construction, and keeps its eight value labels in an array that
 * the accessors read by index. Captions and icons are fixed; the texts of the value labels are
 * left for the owner to fill. The order of the array is therefore a contract between this layout,
 * the accessors and the code that fills the cell.
 */
#include "Oscava/account/SeizedCell.h"

#include "Oscava/entry/CellParts.h"

namespace oscava {
namespace {

// The gap in the finder panel: its height of 35 less two lines of 12 leaves 11, split into three
// equal gaps of about 3.67.
constexpr double kThird = 11.0 / 3;

} // namespace

SeizedCell::SeizedCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    const double width = bounds().width;
    auto card = CellParts::picture(*contentView(), {0, 0, width, 114}, "jdk_list_bj");
    card->setAutoresizingMask(platform::FlexibleWidth);

    const char* const captions[] = {"失卡人姓名:", "捡获卡账号:", "失卡人学号:"};
    const double captionY[] = {12.5, 31, 49.5};
    for (int i = 0; i < 3; ++i) {
        CellParts::icon(*card, i, 26, 12.5 + 20 * i);
        // Captions end at 110 and their values start at 112 on the same heights, so a change to
        // captionY must be repeated in the three labels below.
        CellParts::label(*card, {40, captionY[i], 70, 15}, 13)->setText(captions[i]);
    }
    m_labels[0] = CellParts::label(*card, {112, 12.5, 75, 15}, 16);
    m_labels[1] = CellParts::label(*card, {112, 31, 75, 15}, 13);
    m_labels[2] = CellParts::label(*card, {112, 49.5, 80, 15}, 13);

    auto finder = CellParts::picture(*card, {width - 131, 12.5, 111, 35}, "jdk_list_right_bj");
    CellParts::icon(*finder, 3, 5, kThird);
    // The second line starts after two gaps and one line, at about 19.33. Both labels sit 2 above
    // their icons.
    CellParts::icon(*finder, 4, 5, kThird + kThird + 12);
    m_labels[3] = CellParts::label(*finder, {19, kThird - 2, 90, 15}, 8);
    m_labels[4] = CellParts::label(*finder, {19, 2 * kThird + 10, 95, 15}, 8);

    m_labels[5] = CellParts::label(*card, {10, 75, 133, 15}, 10);
    m_labels[6] = CellParts::label(*card, {10, 95, 133, 15}, 11);
    for (auto* right : {&m_labels[5], &m_labels[6]})
        (*right)->setTextAlignment(platform::TextAlignment::Right);
    CellParts::icon(*card, 5, 145, 75);
    CellParts::icon(*card, 6, 145, 95);

    CellParts::picture(*card, {165, 75, 5, 30}, "jdk_line");
    m_labels[7] = CellParts::label(*card, {185, 75, 100, 30}, 11);
    m_labels[7]->setNumberOfLines(2);
    m_labels[7]->setTextAlignment(platform::TextAlignment::Right);
    m_labels[7]->setLineBreakMode(platform::LineBreakMode::Clip);
    CellParts::picture(*card, {287, 85, 12, 12}, "jdk_ico_adress");

    const char* const names[] = {"titleLabel",  "title2Label", "title3Label", "title4Label",
                                 "title5Label", "title6Label", "title7Label", "title8Label"};
    // The loop dereferences all eight labels, so it must come after the last one is created.
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setName(names[i]);
}

} // namespace oscava
