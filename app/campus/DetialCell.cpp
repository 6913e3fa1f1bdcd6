/*
 * Fills a row from a department: the name, then a wide button for each phone number. Every button
 * repeats the same text of short numbers. The height is worked out apart from the views, so
 * rowHeight and reloadContent must keep the same step of 32.
 */
#include "app/campus/DetialCell.h"

#include "app/campus/CampusLayouts.h"
#include "app/model/DepPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr EdgeInsets kCaps{.top = 10, .left = 8, .bottom = 10, .right = 8};
constexpr double kFontSize = 13;

// Static, so a reference to the empty list stays valid after the return.
const std::vector<std::string>& noNumbers() {
    static const std::vector<std::string> none;
    return none;
}

} // namespace

DetialCell::DetialCell() : DepartmentNumbersCell(kLayoutName, "nameLabel", {12, 6, 296, 22}) {}

void DetialCell::registerLayout() {
    CampusLayouts::addCell<DetialCell>(kLayoutName);
}

std::string DetialCell::shortNumbers(const std::vector<std::string>& numbers) {
    if (numbers.empty())
        return {};
    if (numbers.size() == 1)
        return "短号：" + numbers[0];
    return "短号：" + numbers[0] + "，" + numbers[1];
}

double DetialCell::rowHeight(const DepPage& department) {
    const auto& details = department.details();
    const std::size_t phones = details ? details->depTel().size() : 0;
    if (phones == 0 && details && !details->depShortTel().empty())
        return 68;
    // Two phones give 36 + 64 = 100: the second button starts at 64 and ends at 92. A department
    // without any number gets 36, enough for the name.
    return 36 + 32 * double(phones);
}

void DetialCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    // Comes before the type check, so even a bean that is no DepPage leaves no earlier numbers to
    // dial.
    clearNumbers();
    const auto department = std::dynamic_pointer_cast<DepPage>(bean);
    if (!department)
        return;
    nameView()->setText(department->name());
    const auto& details = department->details();
    const auto& phones = details ? details->depTel() : noNumbers();
    const auto& shorts = details ? details->depShortTel() : noNumbers();
    const std::string shortText = shortNumbers(shorts);
    for (std::size_t i = 0; i < phones.size(); ++i) {
        auto button = std::make_shared<Button>(Rect{40, 32 + 32 * double(i), 270, 28});
        button->setName("callBtn" + std::to_string(i));
        button->setBackgroundImage(Image::named("telBG_n").resizableImage(kCaps));
        button->setBackgroundImage(Image::named("telBG_P").resizableImage(kCaps), StateHighlighted);
        button->addSubview(numberLabel({12, 4, 110, 20}, "电话：" + phones[i], kFontSize));
        button->addSubview(numberLabel({135, 4, 125, 20}, shortText, kFontSize));
        auto icon = std::make_shared<Button>(Rect{240, 4, 20, 20});
        icon->setImage(Image::named("tel.png"));
        icon->setImage(Image::named("tel.png"), StateHighlighted);
        // The icon is itself a button; with interaction off, a tap on it reaches the button that
        // dials.
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        addCallButton(button, phones[i]);
        addNumberView(button);
    }
    // With phones present the short numbers already stand on each button, so this label is for
    // rows without them.
    if (phones.empty() && !shorts.empty())
        addNumberView(numberLabel({12, 30, 130, 20}, shortText, kFontSize));
}
