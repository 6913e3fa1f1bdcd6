#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace oscava {

// A card message on its card from the cell's top: the title, the text and two lines under them.
class CardMessageCell final : public platform::TableViewCell {
public:
    explicit CardMessageCell(const std::string& reuseIdentifier, double height = 300);

    const std::shared_ptr<platform::Label>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<platform::Label>& name2Label() const { return m_name2Label; }
    const std::shared_ptr<platform::Label>& name3Label() const { return m_name3Label; }
    const std::shared_ptr<platform::TextView>& textView() const { return m_textView; }

private:
    std::shared_ptr<platform::Label> m_nameLabel;
    std::shared_ptr<platform::Label> m_name2Label;
    std::shared_ptr<platform::Label> m_name3Label;
    std::shared_ptr<platform::TextView> m_textView;
};

} // namespace oscava
