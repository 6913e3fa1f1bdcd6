#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace oscava {

// One input row of a form: a rounded text field across the cell with its clear button always
// shown. Clear, no selection style.
class TextFieldCell final : public platform::TableViewCell {
public:
    explicit TextFieldCell(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::TextField>& textField() const { return m_textField; }

private:
    std::shared_ptr<platform::TextField> m_textField;
};

} // namespace oscava
