#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// A two-column row: a label, a light grey rule and a value of up to ten lines, all following
// the cell's height. No selection highlight.
class InfoCell final : public platform::TableViewCell {
public:
    explicit InfoCell(const std::string& reuseIdentifier);
    // A cell from the table's pool under "InfoCell", or a new one, showing name and data.
    static std::shared_ptr<InfoCell> dequeue(platform::TableView& tableView,
                                             const std::string& name, const std::string& data);

    const std::shared_ptr<platform::Label>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<platform::Label>& dataLabel() const { return m_dataLabel; }

private:
    std::shared_ptr<platform::Label> m_nameLabel;
    std::shared_ptr<platform::Label> m_dataLabel;
};

} // namespace oscava
