#include "app/campus/YellowPageDetailCell.h"

#include "app/campus/CampusLayouts.h"
#include "app/campus/PhoneHandoff.h"
#include "app/model/DepPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

std::shared_ptr<Label> numberLabel(const Rect& frame, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setBackgroundColor(Color::clearColor());
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::fromRGB(70, 71, 69));
    label->setText(text);
    return label;
}

std::string joined(const std::vector<std::string>& numbers) {
    std::string text;
    for (const auto& number : numbers)
        text += (text.empty() ? "" : "，") + number;
    return text;
}

} // namespace

YellowPageDetailCell::YellowPageDetailCell()
    : PXTableCell(TableViewCellStyle::Default, kLayoutName) {
    m_name = std::make_shared<Label>(Rect{12, 4, 296, 22});
    m_name->setName("name");
    m_name->setFont(Font::boldSystemFont(15));
    contentView()->addSubview(m_name);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

void YellowPageDetailCell::registerLayout() {
    CampusLayouts::addCell<YellowPageDetailCell>(kLayoutName);
}

void YellowPageDetailCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    for (const auto& view : m_numberViews)
        view->removeFromSuperview();
    m_numberViews.clear();
    m_callButtons.clear();
    m_numbers.clear();
    m_cellHight = 0;
    const auto department = std::dynamic_pointer_cast<DepPage>(bean);
    if (!department)
        return;
    m_name->setText(department->name());
    const auto& details = department->details();
    if (!details)
        return;
    const auto& phones = details->depTel();
    const auto& shorts = details->depShortTel();
    for (std::size_t i = 0; i < phones.size(); ++i) {
        auto row = std::make_shared<View>(Rect{0, 28 + 28 * double(i), 320, 20});
        row->addSubview(numberLabel({12, 4, 130, 20}, "电话:" + phones[i]));
        row->addSubview(
            numberLabel({150, 4, 115, 20}, "短号:" + (i < shorts.size() ? shorts[i] : "")));
        auto call = std::make_shared<Button>(Rect{282, 4, 30, 20});
        call->setName("callBtn" + std::to_string(i));
        call->setImage(Image::named("tel.png"));
        Button* raw = call.get();
        call->addAction(ControlEvent::TouchUpInside, [this, raw] { doCallAction(*raw); });
        row->addSubview(call);
        contentView()->addSubview(row);
        m_numberViews.push_back(row);
        m_callButtons.push_back(call);
        m_numbers.push_back(phones[i]);
    }
    if (!phones.empty()) {
        m_cellHight = 28 + 28 * static_cast<int>(phones.size());
    } else if (!shorts.empty()) {
        auto label = numberLabel({12, 30, 296, 20}, "短号:" + joined(shorts));
        contentView()->addSubview(label);
        m_numberViews.push_back(label);
        m_cellHight = 28 + 28 * static_cast<int>(shorts.size());
    }
}

void YellowPageDetailCell::doCallAction(const Button& button) {
    for (std::size_t i = 0; i < m_callButtons.size(); ++i)
        if (m_callButtons[i].get() == &button)
            PhoneHandoff::dial(m_numbers[i]);
}
