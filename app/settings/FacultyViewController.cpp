#include "app/settings/FacultyViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/CVNetworkManager.h"
#include "app/User.h"
#include "app/model/UserInfo.h"
#include "app/settings/CityViewController.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/SettingsChoices.h"
#include "app/settings/SignInPrompt.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr const char* kNoClass = "未设置";
} // namespace

FacultyViewController::FacultyViewController() = default;

FacultyViewController::~FacultyViewController() = default;

void FacultyViewController::viewDidLoad() {
    ChoiceListViewController::viewDidLoad();
    const auto user = SignInPrompt::signedInUser();
    if (m_typeFlag == kProvince) {
        setTitle("省份");
        if (user)
            gNetworkManager().getProvince(user->userId(), this);
    } else if (m_typeFlag == kMajor) {
        setTitle("院系");
        if (user)
            gNetworkManager().getFaculty(user->userId(), this);
    } else if (m_typeFlag == kClass) {
        setTitle("班级");
        auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 64});
        m_newClassBtn = platform::Button::systemButton({60, 10, 200, 44});
        m_newClassBtn->setName("newClassBtn");
        m_newClassBtn->setTitle(EditInfoViewController::kNewClass);
        m_newClassBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { createClass(); });
        footer->addSubview(m_newClassBtn);
        tableView()->setTableFooterView(footer);
        if (user && m_myDetial)
            gNetworkManager().getClass(m_myDetial->inYear(), m_myDetial->facultyId(), this);
    }
    if (!user)
        SignInPrompt::show();
}

void FacultyViewController::createClass() {
    auto editor = std::make_shared<EditInfoViewController>();
    editor->setTypeTag(EditInfoViewController::kNewClass);
    editor->setEditInfo(m_myDetial);
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(editor), true);
}

void FacultyViewController::didChoose(const Choice& choice) {
    if (m_typeFlag == kProvince) {
        auto cities = std::make_shared<CityViewController>();
        cities->setAreaId(choice.id);
        cities->setAreaName(choice.name);
        if (auto* nav = navigationController())
            nav->pushViewController(std::move(cities), true);
        return;
    }
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return;
    }
    auto& network = gNetworkManager();
    if (m_typeFlag == kMajor) {
        m_firstSave = network.editProfile(user->userId(), "facultyId", choice.id, this);
        network.editProfile(user->userId(), "className", kNoClass, this);
        m_savesPending += 2;
    } else if (m_typeFlag == kClass) {
        m_firstSave = network.editProfile(user->userId(), "className", choice.name, this);
        m_savesPending += 1;
    }
}

void FacultyViewController::saveAnswered(const NetworkHeader& header, bool succeeded) {
    if (m_savesPending > 0)
        --m_savesPending;
    if (succeeded && m_firstSave.lock().get() == &header)
        m_firstSaved = true;
    if (m_firstSaved && m_savesPending == 0) {
        m_firstSaved = false;
        if (auto* nav = navigationController())
            nav->popViewControllerAnimated(true);
    }
}

void FacultyViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    switch (reqTypeOf(*header)) {
    case ReqType::Province:
        addChoices(SettingsChoices::areas(*header));
        break;
    case ReqType::Faculty:
        addChoices(SettingsChoices::faculties(*header));
        break;
    case ReqType::ClassList:
        addChoices(SettingsChoices::grades(*header));
        break;
    case ReqType::EditProfile:
        saveAnswered(*header, true);
        break;
    default:
        break;
    }
}

void FacultyViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (reqTypeOf(*header) == ReqType::EditProfile)
        saveAnswered(*header, false);
}
