/*
 * Lays out a department's phone numbers as stacked rows and reports the height they need. Each
 * reload discards the previous rows, rebuilds them from the department's details, then stores the
 * height and posts it as a notification.
 */
#include "app/campus/YellowPageDetailCell.h"

#include "app/campus/CampusLayouts.h"
#include "app/model/DepPage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr double kFontSize = 14;

// Puts the separator before every number except the first: 8001 and 8002 give "8001，8002".
std::string joined(const std::vector<std::string>& numbers) {
    std::string text;
    for (const auto& number : numbers)
        text += (text.empty() ? "" : "，") + number;
    return text;
}

} // namespace

YellowPageDetailCell::YellowPageDetailCell()
    : DepartmentNumbersCell(kLayoutName, "name", {12, 4, 296, 22}) {}

void YellowPageDetailCell::registerLayout() {
    CampusLayouts::addCell<YellowPageDetailCell>(kLayoutName);
}

void YellowPageDetailCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    // Cells are reused, so old rows and the old height go first. A bean that is not a department,
    // or one without details, then leaves the height at 0.
    clearNumbers();
    m_cellHight = 0;
    const auto department = std::dynamic_pointer_cast<DepPage>(bean);
    if (!department)
        return;
    nameView()->setText(department->name());
    const auto& details = department->details();
    if (!details)
        return;
    const auto& phones = details->depTel();
    const auto& shorts = details->depShortTel();
    for (std::size_t i = 0; i < phones.size(); ++i) {
        auto row = std::make_shared<View>(Rect{0, 28 + 28 * double(i), 320, 20});
        row->addSubview(numberLabel({12, 4, 130, 20}, "电话:" + phones[i], kFontSize));
        // The short list may be shorter than the phone list. With three phones and two short
        // numbers, the third row shows its caption with nothing after it.
        const std::string shortNumber = i < shorts.size() ? shorts[i] : std::string();
        row->addSubview(numberLabel({150, 4, 115, 20}, "短号:" + shortNumber, kFontSize));
        auto call = std::make_shared<Button>(Rect{282, 4, 30, 20});
        call->setName("callBtn" + std::to_string(i));
        call->setImage(Image::named("tel.png"));
        row->addSubview(call);
        addCallButton(call, phones[i]);
        addNumberView(row);
        // Uses the full phone count and not the current index, so each pass posts the final
        // height. Three phones give 28 + 28 * 3 = 112, and the last row, starting at 84 and 20
        // high, fits inside.
        m_cellHight = 28 + 28 * static_cast<int>(phones.size());
        NotificationCenter::defaultCenter().post(kUpDateHeightForRow, {},
                                                 {{kHeightKey, std::to_string(m_cellHight)}});
    }
    if (phones.empty() && !shorts.empty()) {
        addNumberView(numberLabel({12, 30, 296, 20}, "短号:" + joined(shorts), kFontSize));
        m_cellHight = 28 + 28 * static_cast<int>(shorts.size());
        NotificationCenter::defaultCenter().post(kUpDateHeightForRow, std::to_string(m_cellHight));
    }
}
