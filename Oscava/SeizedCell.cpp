/*
 * Lays out one found-card cell at fixed positions on a background picture 114 high. The
 * constructor creates the captions, icons and eight value labels; the value labels stay empty here
 * and are kept in m_labels so that they can be filled later. The local helpers add each piece to
 * its parent as they create it.
 */
#include "Oscava/SeizedCell.h"

#include "platform/ui/ImageView.h"

namespace oscava {
namespace {

// The gap in the finder panel: 35 high less two icons of 12 leaves 11, split evenly above, between
// and below them.
constexpr double kThird = 11.0 / 3;

std::shared_ptr<platform::Label> label(platform::View& parent, const platform::Rect& frame,
                                       double fontSize) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::fontWithName("Futura-Medium", fontSize));
    label->setBackgroundColor(platform::Color::clearColor());
    parent.addSubview(label);
    return label;
}

std::shared_ptr<platform::ImageView> picture(platform::View& parent, const platform::Rect& frame,
                                             const std::string& name) {
    auto image = std::make_shared<platform::ImageView>(frame);
    image->setImage(platform::Image::named(name));
    parent.addSubview(image);
    return image;
}

// The caption icon "SeizedCell_<index>", 12 x 12.
void icon(platform::View& parent, int index, double x, double y) {
    picture(parent, {x, y, 12, 12}, "SeizedCell_" + std::to_string(index));
}

} // namespace

SeizedCell::SeizedCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    const double width = bounds().width;
    auto card = picture(*contentView(), {0, 0, width, 114}, "jdk_list_bj");
    card->setAutoresizingMask(platform::FlexibleWidth);

    const char* const captions[] = {"失卡人姓名:", "捡获卡账号:", "失卡人学号:"};
    const double captionY[] = {12.5, 31, 49.5};
    // Icons step by 20 (12.5, 32.5, 52.5) while the captions step by 18.5 (12.5, 31, 49.5), so the
    // two drift apart by up to 3.
    for (int i = 0; i < 3; ++i) {
        icon(*card, i, 26, 12.5 + 20 * i);
        label(*card, {40, captionY[i], 70, 15}, 13)->setText(captions[i]);
    }
    m_labels[0] = label(*card, {112, 12.5, 75, 15}, 16);
    m_labels[1] = label(*card, {112, 31, 75, 15}, 13);
    m_labels[2] = label(*card, {112, 49.5, 80, 15}, 13);

    // Placed from the right edge with a margin of 20. At a width of 320 it spans 189 to 300, just
    // clear of the first value label, which ends at 187.
    auto finder = picture(*card, {width - 131, 12.5, 111, 35}, "jdk_list_right_bj");
    icon(*finder, 3, 5, kThird);
    icon(*finder, 4, 5, kThird + kThird + 12);
    m_labels[3] = label(*finder, {19, kThird - 2, 90, 15}, 8);
    // Two above its icon, like the label before it: the icon's top is 2 * kThird + 12.
    m_labels[4] = label(*finder, {19, 2 * kThird + 10, 95, 15}, 8);

    // Right-aligned text ends at 143, two short of the icons at 145.
    m_labels[5] = label(*card, {10, 75, 133, 15}, 10);
    m_labels[6] = label(*card, {10, 95, 133, 15}, 11);
    for (auto* right : {&m_labels[5], &m_labels[6]})
        (*right)->setTextAlignment(platform::TextAlignment::Right);
    icon(*card, 5, 145, 75);
    icon(*card, 6, 145, 95);

    picture(*card, {165, 75, 5, 30}, "jdk_line");
    m_labels[7] = label(*card, {185, 75, 100, 30}, 11);
    m_labels[7]->setNumberOfLines(2);
    m_labels[7]->setTextAlignment(platform::TextAlignment::Right);
    m_labels[7]->setLineBreakMode(platform::LineBreakMode::Clip);
    picture(*card, {287, 85, 12, 12}, "jdk_ico_adress");

    const char* const names[] = {"titleLabel",  "title2Label", "title3Label", "title4Label",
                                 "title5Label", "title6Label", "title7Label", "title8Label"};
    // Names count from 1 and the array from 0, so m_labels[7] is "title8Label". names needs an
    // entry for each label.
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setName(names[i]);
}

} // namespace oscava
