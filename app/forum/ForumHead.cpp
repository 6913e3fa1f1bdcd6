/*
 * Builds the head view step by step. The constructor places the avatar, name and date, addText and
 * addLine put further parts where the caller says, and finish sets the final frame once the caller
 * knows the height. All parts are subviews of one shared view, and nothing here stacks them, so
 * callers work out each origin themselves.
 */
#include "app/forum/ForumHead.h"

#include "app/forum/ForumFormat.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

using platform::Rect;

namespace {

std::shared_ptr<platform::Label> greyLabel(const Rect& frame, const char* name, double fontSize,
                                           const std::string& text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setName(name);
    label->setFont(platform::Font::systemFont(fontSize));
    label->setTextColor(ForumHead::grey());
    label->setText(text);
    return label;
}

} // namespace

platform::Color ForumHead::grey() {
    return {kGrey, kGrey, kGrey};
}

ForumHead::ForumHead(double width, const std::string& avatarPath, const std::string& name,
                     const std::string& date)
    : m_view(std::make_shared<platform::View>(Rect{0, 0, width, 200})) {
    m_view->setName("headerView");
    m_view->setBackgroundColor(platform::Color::whiteColor());
    auto avatar = std::make_shared<platform::ImageView>(Rect{10, 7, 50, 50});
    avatar->setName("headAvatar");
    ForumFormat::roundPicture(*avatar);
    ForumFormat::fetchAvatar(avatar, avatarPath);
    m_view->addSubview(avatar);
    m_view->addSubview(greyLabel({68, 12, 220, 21}, "headName", 13, name));
    m_view->addSubview(greyLabel({68, 34, 65, 21}, "headDate", 12, date));
}

std::shared_ptr<platform::Label> ForumHead::addText(const std::string& name,
                                                    const std::string& text, platform::Point origin,
                                                    double width, double fontSize, bool black) {
    // A text measuring 17 gives max(22, 17) + 10 = 32, and one measuring 40 gives 50. Callers can
    // read the result from the returned label's frame to place the next part.
    const double height = std::max(22.0, ForumFormat::textHeight(text, 14, width)) + 10;
    auto label = greyLabel({origin.x, origin.y, width, height}, name.c_str(), fontSize, text);
    // Zero lifts the line limit, so a long text can wrap over the measured height.
    label->setNumberOfLines(0);
    if (black)
        label->setTextColor(platform::Color::blackColor());
    m_view->addSubview(label);
    return label;
}

void ForumHead::addLine(const platform::Rect& frame) {
    auto line = std::make_shared<platform::ImageView>(frame);
    line->setImage(platform::Image::named("line@2x"));
    m_view->addSubview(line);
}

const std::shared_ptr<platform::View>& ForumHead::finish(double height) {
    // Only the head's own frame is set here, whatever width the constructor was given. The
    // returned reference is to the member, so a caller that keeps the view longer than this object
    // must copy the pointer.
    m_view->setFrame({0, 0, 320, height});
    return m_view;
}
