#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace oscava {

// A received message on its card: the title, the text and the caption of its receivers.
class MessageInboxCell final : public platform::TableViewCell {
public:
    explicit MessageInboxCell(const std::string& reuseIdentifier, double height = 400);

    const std::shared_ptr<platform::Label>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<platform::TextView>& textView() const { return m_textView; }
    const std::shared_ptr<platform::View>& foorView() const { return m_foorView; }

private:
    std::shared_ptr<platform::Label> m_nameLabel;
    std::shared_ptr<platform::TextView> m_textView;
    std::shared_ptr<platform::View> m_foorView;
};

} // namespace oscava
