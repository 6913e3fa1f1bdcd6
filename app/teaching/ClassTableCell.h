#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class ClassTable;

// A period row of the timetable: the period label, and the course with its place when the row
// holds a lesson.
class ClassTableCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "classTableCellId";

    ClassTableCell();

    // An empty period: only its label.
    void showPeriod(const std::string& label);
    // The lesson of the row (a placeholder without a course shows only its label).
    void showLesson(const ClassTable& lesson);

    const std::shared_ptr<platform::Label>& classHourLabel() const { return m_classHourLabel; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<platform::Label>& adressLabel() const { return m_adressLabel; }
    const std::shared_ptr<platform::ImageView>& addressImg() const { return m_addressImg; }

private:
    std::shared_ptr<platform::Label> m_classHourLabel;
    std::shared_ptr<platform::Label> m_nameLabel;
    std::shared_ptr<platform::Label> m_adressLabel;
    std::shared_ptr<platform::ImageView> m_addressImg;
};
