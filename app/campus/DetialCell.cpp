#include "app/campus/DetialCell.h"

#include "app/campus/CampusLayouts.h"
#include "app/campus/PhoneHandoff.h"
#include "app/model/DepPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr EdgeInsets kCaps{.top = 10, .left = 8, .bottom = 10, .right = 8};

std::shared_ptr<Label> numberLabel(const Rect& frame, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setBackgroundColor(Color::clearColor());
    label->setFont(Font::systemFont(13));
    label->setTextColor(Color::fromRGB(70, 71, 69));
    label->setText(text);
    label->setUserInteractionEnabled(false); // a tap goes to the number's button
    return label;
}

const std::vector<std::string>& noNumbers() {
    static const std::vector<std::string> none;
    return none;
}

} // namespace

DetialCell::DetialCell() : PXTableCell(TableViewCellStyle::Default, kLayoutName) {
    m_nameLabel = std::make_shared<Label>(Rect{12, 6, 296, 22});
    m_nameLabel->setName("nameLabel");
    m_nameLabel->setFont(Font::boldSystemFont(15));
    contentView()->addSubview(m_nameLabel);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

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
    return 36 + 32 * double(phones);
}

void DetialCell::clearNumbers() {
    for (const auto& view : m_numberViews)
        view->removeFromSuperview();
    m_numberViews.clear();
    m_callButtons.clear();
    m_numbers.clear();
}

void DetialCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    clearNumbers();
    const auto department = std::dynamic_pointer_cast<DepPage>(bean);
    if (!department)
        return;
    m_nameLabel->setText(department->name());
    const auto& details = department->details();
    const auto& phones = details ? details->depTel() : noNumbers();
    const auto& shorts = details ? details->depShortTel() : noNumbers();
    const std::string shortText = shortNumbers(shorts);
    for (std::size_t i = 0; i < phones.size(); ++i) {
        auto button = std::make_shared<Button>(Rect{40, 32 + 32 * double(i), 270, 28});
        button->setName("callBtn" + std::to_string(i));
        button->setBackgroundImage(Image::named("telBG_n").resizableImage(kCaps));
        button->setBackgroundImage(Image::named("telBG_P").resizableImage(kCaps), StateHighlighted);
        button->addSubview(numberLabel({12, 4, 110, 20}, "电话：" + phones[i]));
        button->addSubview(numberLabel({135, 4, 125, 20}, shortText));
        auto icon = std::make_shared<Button>(Rect{240, 4, 20, 20});
        icon->setImage(Image::named("tel.png"));
        icon->setImage(Image::named("tel.png"), StateHighlighted);
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        Button* raw = button.get();
        button->addAction(ControlEvent::TouchUpInside, [this, raw] { doCallAction(*raw); });
        contentView()->addSubview(button);
        m_numberViews.push_back(button);
        m_callButtons.push_back(button);
        m_numbers.push_back(phones[i]);
    }
    if (phones.empty() && !shorts.empty()) {
        auto label = numberLabel({12, 30, 130, 20}, shortText);
        contentView()->addSubview(label);
        m_numberViews.push_back(label);
    }
}

void DetialCell::doCallAction(const Button& button) {
    for (std::size_t i = 0; i < m_callButtons.size(); ++i)
        if (m_callButtons[i].get() == &button)
            PhoneHandoff::dial(m_numbers[i]);
}
