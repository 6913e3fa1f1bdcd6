#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace oscava {

// The card of the message cells: the "loginform_bj" picture with the "formbj_top" header, a
// blue title in the header and a read-only grey text under it.
struct MessageCard {
    std::shared_ptr<platform::ImageView> card;
    std::shared_ptr<platform::Label> nameLabel;
    std::shared_ptr<platform::TextView> textView;
};

// The pieces that the module's cells are drawn from, each added to its parent.
class CellParts final {
public:
    // A clear label in Futura-Medium of fontSize.
    static std::shared_ptr<platform::Label> label(platform::View& parent,
                                                  const platform::Rect& frame, double fontSize);
    static std::shared_ptr<platform::ImageView>
    picture(platform::View& parent, const platform::Rect& frame, const std::string& name);
    // The caption icon "SeizedCell_<index>", 12 x 12.
    static void icon(platform::View& parent, int index, double x, double y);
    // A light grey rule.
    static std::shared_ptr<platform::View> rule(platform::View& parent,
                                                const platform::Rect& frame);
    // A rule of black at opacity.
    static void darkRule(platform::View& parent, const platform::Rect& frame, double opacity);
    // A reused cell of identifier from tableView, or a new one of style.
    static std::shared_ptr<platform::TableViewCell>
    plainCell(platform::TableView& tableView, const std::string& identifier,
              platform::TableViewCellStyle style = platform::TableViewCellStyle::Default);
    // The message card at (10, y), 300 wide and height high, its text textHeight high.
    static MessageCard messageCard(platform::View& parent, double y, double height,
                                   double textHeight);
};

} // namespace oscava
