/*
 * Searches for people in two modes, by name or phone number and by class, and lists the matches in
 * one table. The selected mode button decides which search form serves as the table's header; both
 * forms exist from loading on. Each search is registered with m_search, and only the reply to the
 * current one is turned into rows. The two record types are reduced to one Result type, so the
 * table code does not depend on the mode. Profiles open from a row or from the cell's callback.
 */
#include "app/alumni/AddClassmateViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableRows.h"
#include "app/alumni/AlumniLook.h"
#include "app/alumni/ClassmateCell.h"
#include "app/alumni/NamedScreen.h"
#include "app/alumni/SearchForm.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/Classmate.h"
#include "app/model/Faculty.h"
#include "app/model/Grade.h"
#include "app/model/SchoolMan.h"
#include "app/settings/FacultyViewController.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/TextField.h"

namespace {

// Used for the height of the mode buttons and for the top of the table, which must agree so that
// the table starts right below them.
constexpr double kModeHeight = 40;
constexpr double kRowHeight = 60;

// Converts the records of a reply one by one. Null records are dropped, so a row number refers to
// a real person and may differ from the position in the reply. A reply without a list gives an
// empty result.
template <class Record, class Convert>
std::vector<AddClassmateViewController::Result> resultsOf(const NetworkHeader& header,
                                                          Convert convert) {
    std::vector<AddClassmateViewController::Result> results;
    if (const auto* records = header.dataList<Record>())
        for (const auto& record : *records)
            if (record)
                results.push_back(convert(*record));
    return results;
}

std::shared_ptr<platform::Button> modeButton(const std::string& name, const std::string& title,
                                             const platform::Rect& frame) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    button->setTitle(title);
    button->setBackgroundColor(platform::Color::whiteColor());
    button->setTitleColor(platform::Color::darkGrayColor());
    // The title colour is what shows the active mode; no other look is set for the selected state.
    button->setTitleColor(platform::Color::fromRGB(68, 119, 204), platform::StateSelected);
    return button;
}

} // namespace

AddClassmateViewController::AddClassmateViewController() = default;

AddClassmateViewController::~AddClassmateViewController() = default;

void AddClassmateViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("添加校友");
    const auto bounds = view()->bounds();
    // Each button takes half the width: at 320 they span 0 to 160 and 160 to 320.
    m_exactFindBtn =
        modeButton("exactFindBtn", "按姓名/电话查找", {0, 0, bounds.width / 2, kModeHeight});
    m_exactFindBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { findExact(); });
    m_classFindBtn = modeButton("classFindBtn", "按班级查找",
                                {bounds.width / 2, 0, bounds.width / 2, kModeHeight});
    m_classFindBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { findByClass(); });
    view()->addSubview(m_exactFindBtn);
    view()->addSubview(m_classFindBtn);
    m_exactFindBtn->setSelected(true);

    m_tableView = AlumniLook::addTable(*this, platform::TableViewStyle::Plain,
                                       {0, kModeHeight, bounds.width, bounds.height - kModeHeight});
    makeForms();
}

// Both forms are built once and kept, so what was typed or chosen in one mode is still there after
// switching to the other and back.
void AddClassmateViewController::makeForms() {
    const double width = view()->bounds().width;
    m_exactHeaderView = std::make_unique<SearchForm>(width, 81, 2);
    m_nameL = m_exactHeaderView->addField(0, "姓      名：", "nameL", "请输入校友姓名");
    m_telL = m_exactHeaderView->addField(1, "电话号码：", "telL", "请输入校友电话号码");
    m_exactHeaderView->queryButton()->addAction(platform::ControlEvent::TouchUpInside,
                                                [this] { exactFindAction(); });

    m_classHeaderView = std::make_unique<SearchForm>(width, 122, 3);
    auto yearBtn =
        m_classHeaderView->addChoice(0, "选择学年：", "yearBtn", 75, [this] { selectYear(); });
    auto deptBtn =
        m_classHeaderView->addChoice(1, "选择院系：", "deptBtn", 75, [this] { selectDept(); });
    m_classBtn =
        m_classHeaderView->addChoice(2, "选择班级：", "classBtn", 75, [this] { selectClass(); });
    m_classHeaderView->queryButton()->addAction(platform::ControlEvent::TouchUpInside,
                                                [this] { classFindAction(); });
    // The year and faculty buttons move into m_choice, which handles those two choices. The class
    // button stays a member because chooseClass writes the chosen name on it.
    m_choice = YearFacultyChoice(std::move(yearBtn), std::move(deptBtn));
}

// Only the class button is consulted. Before it exists the answer is true, which matches the mode
// selected at loading.
bool AddClassmateViewController::findsExact() const {
    return !m_classFindBtn || !m_classFindBtn->isSelected();
}

// Dereferences the form directly, so makeForms must have run before this is called.
const SearchForm& AddClassmateViewController::currentForm() const {
    return findsExact() ? *m_exactHeaderView : *m_classHeaderView;
}

void AddClassmateViewController::findExact() {
    switchMode(true);
}

void AddClassmateViewController::findByClass() {
    switchMode(false);
}

// Sets both buttons from one value, which keeps exactly one of them selected. The reload at the
// end makes the table ask for its header again, and that brings in the other form.
void AddClassmateViewController::switchMode(bool exact) {
    m_exactFindBtn->setSelected(exact);
    m_classFindBtn->setSelected(!exact);
    // A search of the other mode still on its way finds the wrong kind of people.
    m_search.clear();
    // The reply to a dropped search is ignored later on, so the indicator has to be hidden here.
    hideWaitProgress();
    m_tableData.clear();
    m_tableView->reloadData();
}

// Registers the request so that its reply can be recognised; both kinds of search must go through
// here, or their replies would be taken as outdated.
void AddClassmateViewController::search(std::shared_ptr<NetworkHeader> request) {
    m_search.track(request);
    showWaitProgress();
}

// One of the two fields is enough. A phone number with an empty name is sent as it is, and only
// two empty fields are refused.
void AddClassmateViewController::exactFindAction() {
    const std::string name = m_nameL->text();
    const std::string tel = m_telL->text();
    if (name.empty() && tel.empty()) {
        Dialog::simpleToast("请输入姓名或电话号码");
        return;
    }
    search(gNetworkManager().findClassMateByName(name, tel, this));
}

// The class comes from chooseClass; until one with an id has been chosen there is nothing to
// search by.
void AddClassmateViewController::classFindAction() {
    if (!m_findGrade || m_findGrade->classId().empty()) {
        Dialog::simpleToast("请选择班级");
        return;
    }
    search(gNetworkManager().findClassMateByClassId(m_findGrade->classId(), this));
}

void AddClassmateViewController::selectYear() {
    m_choice.selectYear();
}

void AddClassmateViewController::selectDept() {
    YearFacultyChoice::selectDept(navigationController(), this);
}

// The class list depends on the year and the faculty, so both must be chosen first. With neither
// chosen, the user is asked for the year first.
void AddClassmateViewController::selectClass() {
    if (selectedYear().empty()) {
        Dialog::simpleToast("请先选择入学年份");
        return;
    }
    if (!faculty()) {
        Dialog::simpleToast("请先选择院系专业");
        return;
    }
    auto picker = std::make_shared<FacultyViewController>();
    picker->setTypeFlag(FacultyViewController::kClassFind);
    picker->setInYearStr(selectedYear());
    picker->setMajorIdStr(faculty()->facultyId());
    // The picker reports the chosen class back to this screen, where chooseClass stores it. All
    // settings are made before the push.
    picker->setDelegete(this);
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(picker), true);
}

void AddClassmateViewController::chooseDept(const Faculty& faculty) {
    m_choice.chooseDept(faculty);
}

void AddClassmateViewController::chooseClass(const Grade& grade) {
    // Keeps a copy, because the reference belongs to the caller and the class is needed later,
    // when the query button is touched.
    m_findGrade = std::make_shared<Grade>(grade);
    m_selectedClass = grade.name();
    SearchForm::showChoice(*m_classBtn, m_selectedClass);
}

void AddClassmateViewController::showResults(const NetworkHeader& header) {
    hideWaitProgress();
    // The record type follows the request that was answered, not the buttons. Any type other than
    // the search by name is read as class members.
    if (reqTypeOf(header) == ReqType::ClassmateByName)
        m_tableData = resultsOf<Classmate>(header, [](const Classmate& found) {
            return Result{.userId = found.uid(),
                          .head = found.head(),
                          .name = found.uname(),
                          .signature = found.signature()};
        });
    else
        m_tableData = resultsOf<SchoolMan>(header, [](const SchoolMan& member) {
            return Result{.userId = member.userId(),
                          .head = member.head(),
                          .name = member.name(),
                          .signature = member.signature()};
        });
    // The wording can follow the current mode because switching modes drops the running search, so
    // a reply that gets here belongs to the mode shown.
    if (m_tableData.empty())
        Dialog::simpleToast(findsExact() ? "暂未查询到该校友!" : "该班级下还没有校友哟!");
    // Reloads for an empty result too, which removes the rows of the previous search.
    m_tableView->reloadData();
}

// A reply to an outdated search is ignored completely, so it neither replaces newer rows nor hides
// the indicator of a search still running.
void AddClassmateViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (m_search.isCurrent(*header))
        showResults(*header);
}

// The rows of the last successful search stay in place; only the indicator and the message change.
void AddClassmateViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (!m_search.isCurrent(*header))
        return;
    hideWaitProgress();
    if (const auto message = header->failureMessage(); !message.empty())
        Dialog::simpleToast(message);
}

int AddClassmateViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
AddClassmateViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                  platform::IndexPath indexPath) {
    auto cell = reusableCell<ClassmateCell>(tableView);
    const auto row = rowIndex(indexPath);
    // A row outside the current results gets a cell without content instead of reading past the
    // end.
    if (row >= m_tableData.size())
        return cell;
    const Result& found = m_tableData[row];
    // The user id is copied into the callback, since the reference to the result becomes invalid
    // when the next search replaces the rows.
    cell->reloadContent(
        {.head = found.head, .name = found.name, .signature = found.signature},
        [this, userId = found.userId] { openProfile(userId, NamedScreen::kMakeFriendBefore); });
    return cell;
}

double AddClassmateViewController::heightForRowAtIndexPath(platform::TableView&,
                                                           platform::IndexPath) {
    return kRowHeight;
}

// Height and view are both taken from currentForm, so they describe the same form in either mode.
double AddClassmateViewController::heightForHeaderInSection(platform::TableView&, int) {
    return currentForm().height();
}

std::shared_ptr<platform::View>
AddClassmateViewController::viewForHeaderInSection(platform::TableView&, int) {
    return currentForm().view();
}

void AddClassmateViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                         platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = rowIndex(indexPath);
    // A tap on the row passes no flag, whereas the callback given to the cell passes one.
    if (row < m_tableData.size())
        openProfile(m_tableData[row].userId, {});
}

// The user id is part of the settings in each case, the flag only when it is not empty. A row tap
// on user "7" therefore pushes the profile with just uid "7".
void AddClassmateViewController::openProfile(const std::string& userId, const std::string& flag) {
    ScreenSettings::Values settings{{"uid", userId}};
    if (!flag.empty())
        settings.emplace_back("flag", flag);
    if (auto* nav = navigationController())
        NamedScreen::push(*nav, NamedScreen::kProfile, settings);
}
