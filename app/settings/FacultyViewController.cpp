/*
 * Shows one list of choices whose request, title and tap action all depend on m_typeFlag, so the
 * flag and the fields it needs must be set before the view loads. viewDidLoad sends the request,
 * networkFinished passes the reply to showList, and a tapped row arrives in didChoose. There the
 * choice opens the city list, goes to the delegate, or is saved to the signed-in profile. Saves
 * run one at a time through save and saveAnswered, which share m_save and m_saving.
 */
#include "app/settings/FacultyViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/Dialog.h"
#include "app/state/User.h"
#include "app/account/AccountStyle.h"
#include "app/model/Faculty.h"
#include "app/model/Grade.h"
#include "app/model/UserInfo.h"
#include "app/settings/CityViewController.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/SettingsChoices.h"
#include "app/shell/SignInPrompt.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {

// Sent as the className value once a new faculty has been saved, in place of a real class name.
constexpr const char* kNoClass = "未设置";

// The two overloads let takeRecords turn either record type into a row. For a grade, the id of the
// choice is its classId.
Choice choiceOf(const Faculty& faculty) {
    return {.id = faculty.facultyId(), .name = faculty.name()};
}

Choice choiceOf(const Grade& grade) {
    return {.id = grade.classId(), .name = grade.name()};
}

// The records of a list reply, kept in the order of the choices they show as.
template <class Record>
std::vector<Choice> takeRecords(const NetworkHeader& header,
                                std::vector<std::shared_ptr<Record>>& kept) {
    // A reply without a list gives no choices. Null records are left out of both vectors, so if
    // kept starts empty, row n of the choices is entry n of kept, and recordAt can find the record
    // behind a tapped row.
    std::vector<Choice> choices;
    if (const auto* list = header.dataList<Record>())
        for (const auto& record : *list)
            if (record) {
                kept.push_back(record);
                choices.push_back(choiceOf(*record));
            }
    return choices;
}

template <class Record>
const Record* recordAt(const std::vector<std::shared_ptr<Record>>& records, std::size_t row) {
    // With three records, rows 0 to 2 give a record and row 3 gives null. The pointer is borrowed
    // from the vector and must not outlive the entry.
    return row < records.size() ? records[row].get() : nullptr;
}

} // namespace

FacultyViewController::FacultyViewController() = default;

FacultyViewController::~FacultyViewController() = default;

// Picking for a delegate (kDept, kClassFind) works signed out; the other types write to or read
// from the user's own profile.
bool FacultyViewController::needsSignedInUser() const {
    return m_typeFlag == kClass || m_typeFlag == kMajor || m_typeFlag == kProvince;
}

void FacultyViewController::viewDidLoad() {
    ChoiceListViewController::viewDidLoad();
    const auto user = SignInPrompt::signedInUser();
    const bool editsProfile = needsSignedInUser();
    if (editsProfile && !user)
        SignInPrompt::show();
    // The own profile's lists are asked for only with somebody signed in.
    const bool send = user || !editsProfile;
    // Signed out, kDept still sends its request with an empty user id, while kMajor and kProvince
    // send none. kClass also needs m_myDetial, which supplies the year and faculty.
    const std::string userId = user ? user->userId() : std::string();
    auto& network = gNetworkManager();
    std::shared_ptr<NetworkHeader> request;
    if (m_typeFlag == kClass) {
        setTitle("班级");
        addCreateClassFooter();
        if (send && m_myDetial)
            request = network.getClass(m_myDetial->inYear(), m_myDetial->facultyId(), this);
    } else if (m_typeFlag == kMajor || m_typeFlag == kDept) {
        setTitle("院系");
        if (send)
            request = network.getFaculty(userId, this);
    } else if (m_typeFlag == kProvince) {
        setTitle("省份");
        if (send)
            request = network.getProvince(userId, this);
    } else if (m_typeFlag == kClassFind) {
        setTitle("班级");
        addCreateClassFooter();
        request = network.getClass(m_inYearStr, m_majorIdStr, this);
    }
    // The progress display is started only for a request that exists, because it is hidden again
    // by the answer, in showList or networkFailed.
    if (request)
        showWaitProgress();
}

// Built only for kClass and kClassFind, whose lists are classes. The button leads to doEdit.
void FacultyViewController::addCreateClassFooter() {
    m_footerView =
        std::make_shared<platform::View>(platform::Rect{0, 0, view()->bounds().width, 50});
    auto button = AccountStyle::formButton({20, 10, 280, 40}, "newClassBtn",
                                           EditInfoViewController::kNewClass, "loginBtn.png");
    button->addAction(platform::ControlEvent::TouchUpInside, [this] { doEdit(); });
    m_footerView->addSubview(button);
    tableView()->setTableFooterView(m_footerView);
}

void FacultyViewController::doEdit() {
    auto editor = std::make_shared<EditInfoViewController>();
    editor->setTypeTag(EditInfoViewController::kNewClass);
    if (m_typeFlag == kClassFind) {
        // No profile here: the class is made for the year and faculty being searched.
        auto record = std::make_shared<UserInfo>();
        // Year and faculty come from the search, so the editor starts with the same pair the class
        // list was asked for.
        record->setInYear(m_inYearStr);
        record->setFacultyId(m_majorIdStr);
        editor->setEditInfo(std::move(record));
        editor->setJoinsNewClass(false);
    } else {
        editor->setEditInfo(m_myDetial);
    }
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(editor), true);
}

// A province opens another screen, a pick for the delegate closes this one, and a profile change
// waits for its answer before closing.
void FacultyViewController::didChoose(std::size_t row, const Choice& choice) {
    auto* nav = navigationController();
    if (m_typeFlag == kProvince) {
        auto cities = std::make_shared<CityViewController>();
        cities->setAreaId(choice.id);
        cities->setAreaName(choice.name);
        if (nav)
            nav->pushViewController(std::move(cities), true);
    } else if (m_typeFlag == kDept || m_typeFlag == kClassFind) {
        auto* delegate = m_delegete.get();
        // Only one of the two vectors is filled for a given type, so the other lookup gives null.
        // The delegate gets the full record rather than the id and name in the choice, and the
        // screen closes even when there is no delegate.
        const auto* faculty = recordAt(m_faculties, row);
        const auto* grade = recordAt(m_grades, row);
        if (delegate && m_typeFlag == kDept && faculty)
            delegate->chooseDept(*faculty);
        else if (delegate && grade)
            delegate->chooseClass(*grade);
        if (nav)
            nav->popViewControllerAnimated(true);
    } else if (m_saving != Saving::Nothing) {
        return; // one change at a time
    } else if (m_typeFlag == kMajor) {
        // The faculty is saved by id but the class by name. The step passed along tells
        // saveAnswered what has to follow.
        save("facultyId", choice.id, Saving::Faculty);
    } else if (m_typeFlag == kClass) {
        save("className", choice.name, Saving::ClassName);
    }
}

// Also called from saveAnswered for the second step of a faculty change. The user is looked up
// anew each time, since the sign-in may have ended since the first step; in that case the chain
// stops here.
bool FacultyViewController::save(const std::string& key, const std::string& value, Saving step) {
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        m_saving = Saving::Nothing;
        SignInPrompt::show();
        return false;
    }
    m_save = gNetworkManager().editProfile(user->userId(), key, value, this);
    m_saving = step;
    return true;
}

void FacultyViewController::saveAnswered(const NetworkHeader& header, bool succeeded) {
    // Only the answer to the latest save counts. The lock keeps the request alive while the
    // addresses are compared, and an expired one matches nothing.
    const auto current = m_save.lock();
    if (!current || current.get() != &header)
        return;
    // The step is copied and both fields are cleared before anything else happens. Clearing them
    // after the follow-up save below would wipe the state that save has just set. On failure the
    // cleared state lets the user choose again.
    const Saving step = m_saving;
    m_saving = Saving::Nothing;
    m_save.reset();
    if (!succeeded)
        return;
    if (step == Saving::Faculty) {
        // The old class belongs to the old faculty.
        save("className", kNoClass, Saving::ClassName);
    } else {
        // Reached when the class name has been saved, so a faculty change closes the screen after
        // two answers and a class change after one.
        backAction();
    }
}

void FacultyViewController::showList(const NetworkHeader& header) {
    hideWaitProgress();
    // The type of the reply decides here, not m_typeFlag. Provinces keep no records, because the
    // city screen needs just the id and name of the choice.
    switch (reqTypeOf(header)) {
    case ReqType::Province:
        addChoices(SettingsChoices::areas(header));
        break;
    case ReqType::Faculty:
        addChoices(takeRecords(header, m_faculties));
        break;
    case ReqType::ClassList:
        addChoices(takeRecords(header, m_grades));
        break;
    default:
        break;
    }
}

// Answers to saves do not touch the progress display, since save never starts it.
void FacultyViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (reqTypeOf(*header) == ReqType::EditProfile)
        saveAnswered(*header, true);
    else
        showList(*header);
}

void FacultyViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // Hidden for every failure, so a list that could not be loaded does not leave the progress
    // display up.
    hideWaitProgress();
    if (reqTypeOf(*header) == ReqType::EditProfile)
        saveAnswered(*header, false);
}
