/*
 * Keeps the entry year and the faculty picked on a search form and writes each choice on its
 * button through SearchForm. The year comes back through a callback on the sheet; the faculty goes
 * to a delegate and counts as chosen once chooseDept is called. Both buttons must be set before a
 * choice arrives, and a default-constructed object has none.
 */
#include "app/alumni/YearFacultyChoice.h"

#include "app/account/EntryYears.h"
#include "app/alumni/SearchForm.h"
#include "app/model/Faculty.h"
#include "app/settings/FacultyViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StringPickerSheet.h"

YearFacultyChoice::YearFacultyChoice(std::shared_ptr<platform::Button> yearBtn,
                                     std::shared_ptr<platform::Button> deptBtn)
    : m_yearBtn(std::move(yearBtn)), m_deptBtn(std::move(deptBtn)) {}

void YearFacultyChoice::selectYear() {
    if (m_yearArr.empty())
        m_yearArr = EntryYears::list();
    // The callback holds a bare this, so the object has to outlive the sheet.
    m_sheetPicker = platform::StringPickerSheet::showPickerWithTitle(
        "入学年份", m_yearArr, 0,
        [this](int, const std::string& year, platform::View*) {
            // An empty pick keeps the earlier year and its button text.
            if (year.empty())
                return;
            m_selectedYear = year;
            SearchForm::showChoice(*m_yearBtn, year);
        },
        {}, m_yearBtn);
}

void YearFacultyChoice::selectDept(platform::NavigationController* nav, getDept* delegate) {
    auto picker = std::make_shared<FacultyViewController>();
    picker->setTypeFlag(FacultyViewController::kDept);
    picker->setDelegete(delegate);
    if (nav)
        nav->pushViewController(std::move(picker), true);
}

void YearFacultyChoice::chooseDept(const Faculty& faculty) {
    // A copy of its own, so the choice does not depend on how long the caller's object lives.
    m_faculty = std::make_shared<Faculty>(faculty);
    m_selectedDept = faculty.name();
    SearchForm::showChoice(*m_deptBtn, m_selectedDept);
}
