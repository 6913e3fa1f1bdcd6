/*
 * Builds a form with two date fields and a query button, and turns its contents into a Result
 * screen. Tapping a field pushes a picker with this screen as its delegate; the picker's answer
 * comes back through getsStartTime or getsEndTime, which write it into the field. The dates are
 * kept nowhere but in the field texts, so the query button reads, checks and copies them from
 * there.
 */
#include "Oscava/transactions/History.h"

#include <algorithm>

#include "Oscava/transactions/EndTime.h"
#include "Oscava/records/GetsDate.h"
#include "Oscava/entry/Nav.h"
#include "Oscava/transactions/Result.h"
#include "Oscava/transactions/StartTime.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace oscava {
namespace {

constexpr double kPanelWidth = 260;

std::shared_ptr<platform::Label> caption(const platform::Rect& frame, const std::string& text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setFont(platform::Font::fontWithName("Futura-Medium", 16));
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}

} // namespace

void History::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    Nav::background(root);
    root.addSubview(Nav::initWith2("topbartext_mxg", bounds.width,
                                   platform::whileAlive(this, &History::barButtonItemClicked)));
    root.addSubview(Nav::titleLabel("选择历史时间", bounds.width));

    m_vw = std::make_shared<platform::View>(platform::Rect{0, 84, bounds.width, 210});
    m_vw->setBackgroundColor(platform::Color::clearColor());
    // Centres the panel: on a view 320 wide its left edge is at (320 - 260) / 2 = 30.
    auto panel = std::make_shared<platform::ImageView>(
        platform::Rect{(bounds.width - kPanelWidth) / 2, 0, kPanelWidth, 210});
    panel->setImage(platform::Image::named("loginform_bj"));
    // The fields and the button are children of this image, so it has to take touches for them to
    // receive any.
    panel->setUserInteractionEnabled(true);
    panel->addSubview(caption({15, 20, 80, 30}, "开始日期:"));
    panel->addSubview(caption({15, 80, 80, 30}, "结束日期:"));
    m_startTextField = dateField(*panel, 50, "startTextField");
    m_endTextField = dateField(*panel, 110, "endTextField");
    auto query = std::make_shared<platform::Button>(platform::Rect{30, 160, kPanelWidth - 60, 30});
    query->setName("queryButton");
    query->setTitle("历史流水查询");
    query->setTitleColor(platform::Color::whiteColor());
    query->setBackgroundImage(platform::Image::named("orangebtn_1"));
    query->setBackgroundImage(platform::Image::named("orangebtn_2"), platform::StateHighlighted);
    query->addAction(platform::ControlEvent::TouchUpInside,
                     platform::whileAlive(this, &History::bnClicked));
    panel->addSubview(query);
    m_vw->addSubview(panel);
    root.addSubview(m_vw);

    // Both fields start filled, so a query can be made without opening a picker.
    m_startTextField->setText(GetsDate::getsDateMonth(1));
    m_endTextField->setText(GetsDate::getsDateDay(0));
}

std::shared_ptr<platform::TextField> History::dateField(platform::View& panel, double y,
                                                        const std::string& name) {
    auto field = std::make_shared<platform::TextField>(platform::Rect{30, y, kPanelWidth - 60, 30});
    field->setName(name);
    field->setBorderStyle(platform::TextBorderStyle::Bezel);
    field->setDelegate(this);
    panel.addSubview(field);
    return field;
}

void History::textFieldDidBeginEditing(platform::TextField& textField) {
    // Editing ends before the picker opens, so the keyboard does not stay up and a later tap on
    // the field begins editing again.
    textField.resignFirstResponder();
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // Fields are told apart by address, and whatever is not the start field counts as the end
    // field. A third field would need a branch of its own.
    if (&textField == m_startTextField.get()) {
        auto picker = std::make_shared<StartTime>();
        picker->setMStartTimeDelegate(this);
        navigation->pushViewController(std::move(picker), true);
    } else {
        auto picker = std::make_shared<EndTime>();
        picker->setMEndTimeDelegate(this);
        navigation->pushViewController(std::move(picker), true);
    }
}

bool History::textFieldShouldReturn(platform::TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void History::getsStartTime(const std::string& date) {
    m_startTextField->setText(date);
}

void History::getsEndTime(const std::string& date) {
    m_endTextField->setText(date);
}

// Dashes are dropped and the rest must be 1 to 12 digits, which keeps std::stoll within the range
// of long long. "2024-03-05" becomes 20240305; with the year first and padded months and days,
// comparing the numbers compares the dates.
std::optional<long long> History::dayNumber(const std::string& date) {
    std::string digits;
    for (char c : date)
        if (c != '-')
            digits += c;
    if (digits.empty() || digits.size() > 12 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(digits);
}

void History::bnClicked() {
    const auto start = dayNumber(m_startTextField->text());
    const auto end = dayNumber(m_endTextField->text());
    // Equal dates pass and give a period of one day, while 20240305 to 20240301 is refused. The
    // two empty checks come first because the comparison reads both values.
    if (!start || !end || *start > *end) {
        std::make_shared<platform::AlertView>("提示", "请输入正确的时间!", nullptr, "确 定")
            ->show();
        return;
    }
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // Result gets the texts with their dashes, not the numbers. They must be set before the push,
    // since the list copies its style once when its view loads.
    auto result = std::make_shared<Result>();
    result->setMStartTimeStr(m_startTextField->text());
    result->setMEndTimeStr(m_endTextField->text());
    navigation->pushViewController(std::move(result), true);
}

void History::barButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace oscava
