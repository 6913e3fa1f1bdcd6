#pragma once

#include <memory>
#include <string>
#include <vector>

class Faculty;
class getDept;

namespace platform {
class Button;
class NavigationController;
class StringPickerSheet;
} // namespace platform

// The entry year and the faculty chosen on a search form, each shown on its button: the year
// from the sheet "入学年份" (31 years, made on first use), the faculty from the faculty picker.
class YearFacultyChoice final {
public:
    YearFacultyChoice() = default;
    YearFacultyChoice(std::shared_ptr<platform::Button> yearBtn,
                      std::shared_ptr<platform::Button> deptBtn);

    const std::vector<std::string>& yearArr() const { return m_yearArr; }
    const std::string& selectedYear() const { return m_selectedYear; }
    const std::string& selectedDept() const { return m_selectedDept; }
    const std::shared_ptr<Faculty>& faculty() const { return m_faculty; }
    const std::shared_ptr<platform::StringPickerSheet>& sheetPicker() const {
        return m_sheetPicker;
    }

    // Shows the year sheet, the newest year preselected.
    void selectYear();
    // Pushes the faculty picker, which hands the faculty to delegate.
    static void selectDept(platform::NavigationController* nav, getDept* delegate);
    void chooseDept(const Faculty& faculty);

private:
    std::shared_ptr<platform::Button> m_yearBtn;
    std::shared_ptr<platform::Button> m_deptBtn;
    std::shared_ptr<platform::StringPickerSheet> m_sheetPicker;
    std::vector<std::string> m_yearArr;
    std::string m_selectedYear;
    std::string m_selectedDept;
    std::shared_ptr<Faculty> m_faculty;
};
