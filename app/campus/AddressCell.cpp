/*
 * Builds a person's row in code and fills it from an AddressBook bean. The row keeps no bean: both
 * buttons read the number back from the tel label, so they act on whatever reloadContent last
 * wrote there. The same layout name serves as the reuse identifier and as the key under which
 * registerLayout adds the cell.
 */
#include "app/campus/AddressCell.h"

#include "app/ui/PhoneHandoff.h"
#include "app/campus/CampusLayouts.h"
#include "app/model/AddressBook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

std::shared_ptr<Label> label(const char* outlet, const Rect& frame, const Font& font) {
    auto view = std::make_shared<Label>(frame);
    view->setName(outlet);
    view->setFont(font);
    return view;
}

std::shared_ptr<Button> button(const char* outlet, const Rect& frame, const std::string& title,
                               const Color& colour) {
    auto view = std::make_shared<Button>(frame);
    view->setName(outlet);
    view->setTitle(title);
    view->setTitleFont(Font::systemFont(13));
    view->setTitleColor(Color::whiteColor());
    view->setBackgroundColor(colour);
    view->setCornerRadius(4);
    return view;
}

} // namespace

AddressCell::AddressCell() : PXTableCell(TableViewCellStyle::Default, kLayoutName) {
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    const auto& content = contentView();
    m_name = label("name", {12, 6, 180, 20}, Font::boldSystemFont(15));
    m_tel = label("tel", {12, 26, 180, 16}, Font::systemFont(13));
    m_email = label("email", {12, 43, 180, 16}, Font::systemFont(12));
    m_email->setTextColor(Color::grayColor());
    m_callBtn = button("callBtn", {196, 18, 46, 28}, "电话", Color::fromRGB(46, 160, 87));
    m_messgaeBtn = button("messgaeBtn", {248, 18, 46, 28}, "短信", Color::fromRGB(32, 122, 190));
    // Both actions capture a plain this. A shared pointer to the cell would close a cycle, since
    // the cell owns the button and the button owns its action.
    m_callBtn->addAction(ControlEvent::TouchUpInside, [this] { callAction(); });
    m_messgaeBtn->addAction(ControlEvent::TouchUpInside, [this] { sendMsg(); });
    // The element type is spelled out because the list mixes labels and buttons, from which no
    // common type could be deduced.
    for (const auto& view : std::initializer_list<std::shared_ptr<View>>{m_name, m_tel, m_email,
                                                                         m_callBtn, m_messgaeBtn})
        content->addSubview(view);
}

void AddressCell::registerLayout() {
    CampusLayouts::addCell<AddressCell>(kLayoutName);
}

// Only an AddressBook bean changes the labels. For null or another type the cast yields null and
// this method leaves the texts alone.
void AddressCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    if (const auto person = std::dynamic_pointer_cast<AddressBook>(bean)) {
        m_name->setText(person->xm());
        m_tel->setText(person->yddh());
        m_email->setText(person->dzyj());
    }
}

void AddressCell::callAction() {
    PhoneHandoff::dial(m_tel->text());
}

void AddressCell::sendMsg() {
    PhoneHandoff::message(m_tel->text());
}
