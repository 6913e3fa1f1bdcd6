/*
 * Builds and animates a sheet of buttons at the bottom of the overlay. The constructor registers
 * the titles, and their order fixes the index of each button; build later turns them into views,
 * and animateIn slides the finished sheet into place. The title and the ordinary buttons share one
 * rounded group, while the cancel button gets a box of its own below it.
 */
#include "platform/ui/ActionSheet.h"

namespace platform {
namespace {
// Used for the gap to the window's sides and bottom and for the gap above the cancel button.
constexpr double kMargin = 8;
constexpr double kButtonHeight = 44;
} // namespace

ActionSheet::ActionSheet(const std::optional<std::string>& title, ActionSheetDelegate* delegate,
                         const std::optional<std::string>& cancelButtonTitle,
                         const std::optional<std::string>& destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : m_title(title) {
    setName("actionSheet");
    setDelegate(delegate);
    // The order of these calls sets the indices. With a destructive title, two others and a cancel
    // title they are 0, 1 and 2, then 3. Without a destructive title the others start at 0 and
    // m_destructiveIndex stays -1, which matches no button.
    if (destructiveButtonTitle)
        m_destructiveIndex = addButtonWithTitle(*destructiveButtonTitle);
    for (const auto& t : otherButtonTitles)
        addButtonWithTitle(t);
    setCancelButtonTitle(cancelButtonTitle);
}

void ActionSheet::showInView(const View&) {
    show();
}

void ActionSheet::build() {
    const Rect b = bounds();
    const double width = b.width - 2 * kMargin;
    m_sheet = std::make_shared<View>();
    auto group = std::make_shared<View>();
    group->setBackgroundColor(Color::withWhite(0.97, 1));
    group->setCornerRadius(4);
    double y = 0;
    // An empty title is treated like none, so no blank strip appears above the buttons.
    if (m_title && !m_title->empty()) {
        auto label = std::make_shared<Label>();
        label->setName("actionSheetTitle");
        label->setText(*m_title);
        label->setFont(Font::systemFont(13));
        label->setTextColor(Color::fromRGB(143, 143, 143));
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        // The text is measured at the label's real width, 16 points in from either side, and gets
        // 24 points of extra height. The buttons then start below it.
        const double height = label->sizeThatFits({width - 32, 0}).height + 24;
        label->setFrame({16, 0, width - 32, height});
        group->addSubview(label);
        y = height;
    }
    // One slot per title, filled by index, because the cancel button is made last wherever its
    // index lies.
    m_buttons.assign(m_titles.size(), nullptr);
    // top is relative to the view the button goes into: the running y in the group, but 0 in the
    // cancel box.
    auto makeButton = [&](int index, View& into, double top) {
        auto button = std::make_shared<Button>(Rect{0, top, width, kButtonHeight});
        button->setTitle(m_titles[std::size_t(index)]);
        button->setTitleFont(index == m_cancelIndex ? Font::boldSystemFont(20)
                                                    : Font::systemFont(20));
        button->setTitleColor(index == m_destructiveIndex ? Color::fromRGB(255, 59, 48)
                                                          : Color::fromRGB(0, 122, 255));
        button->setTitleColor(Color::withWhite(0.6, 1), StateHighlighted);
        button->setBorder(0.5, Color::withWhite(0.85, 1));
        into.addSubview(button);
        m_buttons[std::size_t(index)] = button;
    };
    for (int i = 0; i < int(m_titles.size()); ++i) {
        if (i == m_cancelIndex)
            continue;
        makeButton(i, *group, y);
        y += kButtonHeight;
    }
    group->setFrame({0, 0, width, y});
    m_sheet->addSubview(group);
    double height = y;
    // A negative index means there is no cancel button; the sheet then ends with the group.
    if (m_cancelIndex >= 0) {
        auto cancel = std::make_shared<View>(Rect{0, y + kMargin, width, kButtonHeight});
        cancel->setBackgroundColor(Color::whiteColor());
        cancel->setCornerRadius(4);
        makeButton(m_cancelIndex, *cancel, 0);
        m_sheet->addSubview(cancel);
        height = y + kMargin + kButtonHeight;
    }
    // Placed by its bottom edge. Two ordinary buttons and cancel without a title give y = 88 and
    // height = 88 + 8 + 44 = 140, so the sheet starts 148 points above the window's bottom.
    m_sheet->setFrame({kMargin, b.height - height - kMargin, width, height});
    addSubview(m_sheet);
}

// Needs the sheet that build has made. Its final frame is saved, the sheet is moved just below the
// bottom edge, and the animation brings it back to that frame.
void ActionSheet::animateIn() {
    const Rect f = m_sheet->frame();
    m_sheet->setFrame({f.x, bounds().height, f.width, f.height});
    View::animate(0.25, [this, f] { m_sheet->setFrame(f); });
}

} // namespace platform
