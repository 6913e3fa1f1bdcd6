#pragma once

#include "PXLibrary/PXTableCell.h"

#include <memory>

namespace platform {
class Button;
class Label;
} // namespace platform

// A person of the address book: name, mobile number and e-mail, with buttons to call the number
// and to write it a text message.
class AddressCell final : public PXTableCell {
public:
    static constexpr const char* kLayoutName = "AddressCell";

    AddressCell();
    static void registerLayout();

    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override;
    void callAction();
    void sendMsg();

    const std::shared_ptr<platform::Label>& name() const { return m_name; }
    const std::shared_ptr<platform::Label>& tel() const { return m_tel; }
    const std::shared_ptr<platform::Label>& email() const { return m_email; }
    const std::shared_ptr<platform::Button>& callBtn() const { return m_callBtn; }
    const std::shared_ptr<platform::Button>& messgaeBtn() const { return m_messgaeBtn; }

private:
    std::shared_ptr<platform::Label> m_name;
    std::shared_ptr<platform::Label> m_tel;
    std::shared_ptr<platform::Label> m_email;
    std::shared_ptr<platform::Button> m_callBtn;
    std::shared_ptr<platform::Button> m_messgaeBtn;
};
