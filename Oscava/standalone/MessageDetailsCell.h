#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace oscava {

// A message with its sender on its card: the title, the text, the sender's name and department.
class MessageDetailsCell final : public platform::TableViewCell {
public:
    explicit MessageDetailsCell(const std::string& reuseIdentifier, double height = 400);

    const std::shared_ptr<platform::Label>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<platform::Label>& name3Label() const { return m_name3Label; }
    const std::shared_ptr<platform::Label>& name4Label() const { return m_name4Label; }
    const std::shared_ptr<platform::TextView>& textView() const { return m_textView; }

private:
    std::shared_ptr<platform::Label> m_nameLabel;
    std::shared_ptr<platform::Label> m_name3Label;
    std::shared_ptr<platform::Label> m_name4Label;
    std::shared_ptr<platform::TextView> m_textView;
};

} // namespace oscava
