/*
 * Lays out a search form by arithmetic on one box divided into equal rows. The constructor makes
 * the box, its dividing lines and the query button; addChoice and addField then put a caption and
 * a control into a row that rowFrame computes. The returned controls are also subviews of the box,
 * so the caller can read or change them while the form shows them. Row numbers start at 0 and are
 * not checked against the number of rows.
 */
#include "app/alumni/SearchForm.h"

#include "app/account/AccountStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace {

constexpr double kMargin = 10;
constexpr double kCaptionWidth = 70;
constexpr double kFontSize = 14;
constexpr double kQueryHeight = 35;

std::shared_ptr<platform::Label> caption(const std::string& text, const platform::Rect& frame) {
    auto label = platform::Label::named("", frame, kFontSize);
    label->setText(text);
    return label;
}

} // namespace

SearchForm::SearchForm(double width, double boxHeight, int rows) : m_rows(rows) {
    // A margin on both sides: a width of 320 gives a box 300 wide at x 10.
    const platform::Rect box{kMargin, kMargin, width - 2 * kMargin, boxHeight};
    m_box = std::make_shared<platform::View>(box);
    auto background =
        std::make_shared<platform::ImageView>(platform::Rect{0, 0, box.width, box.height});
    background->setImage(AccountStyle::fieldGroupBackground());
    m_box->addSubview(background);
    // Starts at 1 because a line marks the top of its row, and the first row's top is the box's
    // own edge. Three rows in a box 120 high get lines at 40 and 80. rowFrame reads m_box and
    // m_rows, so both must be set by now.
    for (int row = 1; row < rows; ++row) {
        auto line =
            std::make_shared<platform::ImageView>(platform::Rect{0, rowFrame(row).y, box.width, 1});
        line->setImage(platform::Image::named("line@2x"));
        m_box->addSubview(line);
    }
    m_queryButton =
        AccountStyle::formButton({box.x, box.y + box.height + kMargin, box.width, kQueryHeight},
                                 "queryBtn", "查询", "loginBtn.png");
    // height() reads the button's frame, so the button has to exist before this view is made.
    m_view = std::make_shared<platform::View>(platform::Rect{0, 0, width, height()});
    m_view->setBackgroundColor(platform::Color::whiteColor());
    m_view->addSubview(m_box);
    m_view->addSubview(m_queryButton);
}

// Measured from the button down, so it follows the box height given: for 120 the button is laid
// out at 10 + 120 + 10 = 140, ends at 175, and the form is 185 high.
double SearchForm::height() const {
    const auto button = m_queryButton->frame();
    return button.y + button.height + kMargin;
}

// The frame is in the box's coordinates, not the form's. The row height is a floating-point
// quotient, so rows need not be whole points; m_rows must not be 0.
platform::Rect SearchForm::rowFrame(int row) const {
    const auto box = m_box->frame();
    const double rowHeight = box.height / m_rows;
    return {0, row * rowHeight, box.width, rowHeight};
}

std::shared_ptr<platform::Button> SearchForm::addChoice(int row, const std::string& text,
                                                        const std::string& name, double x,
                                                        std::function<void()> action) {
    const auto frame = rowFrame(row);
    m_box->addSubview(caption(text, {5, frame.y, kCaptionWidth, frame.height}));
    // The button takes the rest of the row: in a box 300 wide, x 70 leaves 230 points.
    auto button = std::make_shared<platform::Button>(
        platform::Rect{x, frame.y, frame.width - x, frame.height});
    button->setName(name);
    button->setTitleColor(platform::Color::blackColor());
    button->setTitleFont(platform::Font::systemFont(kFontSize));
    button->setContentHorizontalAlignment(platform::ContentAlignment::Left);
    button->setContentEdgeInsets({0, 10, 0, 5});
    // Shows the text for no choice from the start; the caller calls showChoice again once
    // something is chosen.
    showChoice(*button, "");
    button->addAction(platform::ControlEvent::TouchUpInside, std::move(action));
    m_box->addSubview(button);
    return button;
}

std::shared_ptr<platform::TextField> SearchForm::addField(int row, const std::string& text,
                                                          const std::string& name,
                                                          const std::string& placeholder) {
    const auto frame = rowFrame(row);
    m_box->addSubview(caption(text, {5, frame.y + 10, kCaptionWidth, 21}));
    // Ends 5 points before the box's right edge: a box 300 wide gives a field of 225 points from x
    // 70.
    auto field = std::make_shared<platform::TextField>(
        platform::Rect{kCaptionWidth, frame.y, frame.width - kCaptionWidth - 5, frame.height});
    field->setName(name);
    field->setPlaceholder(placeholder);
    field->setFont(platform::Font::systemFont(kFontSize));
    m_box->addSubview(field);
    return field;
}

void SearchForm::showChoice(platform::Button& button, const std::string& choice) {
    button.setTitle(choice.empty() ? kNothingChosen : choice);
}
