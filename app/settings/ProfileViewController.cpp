/*
 * Shows the signed-in user's profile in a grouped table and sends changes to the server. The rows
 * come from one constant table that gives a section, a label, an accessor and a tap action, so the
 * data source and the tap dispatch read the same entries. Each appearance requests the profile,
 * and the reply replaces m_detial, which the cells, the class check and some pushed screens read.
 * Sex and year are copied into m_detial once their request has gone out, and the table is redrawn
 * when the reply arrives. Avatar uploads end with a fresh profile request.
 */
#include "app/settings/ProfileViewController.h"

#include "PXLibrary/ImageAddition.h"
#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableFactory.h"
#include "app/account/EntryYears.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/RequestCatalogue.h"
#include "app/base/SectionRows.h"
#include "app/model/UserInfo.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/FacultyViewController.h"
#include "app/shell/SignInPrompt.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/Clock.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

namespace {

// Stands in for a field that is empty in the profile; the avatar row has no field and never shows
// it.
constexpr const char* kNotSet = "未设置";
constexpr const char* kDefaultHeader = "defaultHeader.png";
// The name marks the avatar view inside a cell, so that cellForRowAtIndexPath can find and remove
// it when the cell is reused.
constexpr const char* kHeaderImgName = "headerImg";
constexpr double kAvatarSide = 60;

// What a tap on a row starts. detailOf and cellForRowAtIndexPath also test it to pick out the sex
// and avatar rows.
enum class Tap { Avatar, Edit, Sex, Province, Year, Faculty, Class };

// One row of the screen. The field is a pointer to a UserInfo accessor, so detailOf can read any
// row's value without a branch for each field.
struct ProfileRow {
    int section;
    const char* label;
    const std::string& (UserInfo::*field)() const; // none for the avatar
    Tap tap;
};

// Sections 0 to 4 hold 1, 4, 3, 2 and 2 rows. For rows with Tap::Edit the label is also handed to
// the editor as its type tag, so changing the text changes what the editor receives.
const ProfileRow kRows[] = {
    {.section = 0, .label = "头像", .field = nullptr, .tap = Tap::Avatar},
    {.section = 1, .label = "姓名", .field = &UserInfo::name, .tap = Tap::Edit},
    {.section = 1, .label = "性别", .field = &UserInfo::sex, .tap = Tap::Sex},
    {.section = 1, .label = "地区", .field = &UserInfo::areaName, .tap = Tap::Province},
    {.section = 1, .label = "签名", .field = &UserInfo::signature, .tap = Tap::Edit},
    {.section = 2, .label = "入校年份", .field = &UserInfo::inYear, .tap = Tap::Year},
    {.section = 2, .label = "院系专业", .field = &UserInfo::facultyName, .tap = Tap::Faculty},
    {.section = 2, .label = "班级", .field = &UserInfo::className, .tap = Tap::Class},
    {.section = 3, .label = "工作单位", .field = &UserInfo::workUnit, .tap = Tap::Edit},
    {.section = 3, .label = "职务", .field = &UserInfo::jobs, .tap = Tap::Edit},
    {.section = 4, .label = "手机", .field = &UserInfo::mobile, .tap = Tap::Edit},
    {.section = 4, .label = "邮箱", .field = &UserInfo::mailbox, .tap = Tap::Edit},
};
// Must stay one above the highest section number in kRows (4 + 1 = 5), since it isn't derived from
// the table.
constexpr int kSections = 5;

// The callers treat a null result as "no such row" and check it before reading the row.
const ProfileRow* rowAt(platform::IndexPath indexPath) {
    return SectionRows::at(kRows, indexPath);
}

// The image part's field name: the time in milliseconds ("%f"), a number from 1 to 10, and
// the encoding's extension.
std::string uploadFieldName(const char* extension) {
    // Static, so the generator is seeded on the first call and later calls continue its sequence.
    static std::mt19937 random{std::random_device{}()};
    const double millis = platform::Clock::now() * 1000;
    // Room to spare: at 1700000000.5 seconds with a random 7, a PNG gets
    // "1700000000500.0000007.png", 25 characters. "%f" adds six decimals, and the random number
    // follows them directly.
    char name[96];
    std::snprintf(name, sizeof name, "%f%d.%s", millis,
                  std::uniform_int_distribution<int>(1, 10)(random), extension);
    return name;
}

} // namespace

ProfileViewController::ProfileViewController() = default;

ProfileViewController::~ProfileViewController() = default;

void ProfileViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("个人资料");
    // An empty profile is in place before the table exists, so rows can be drawn and taps handled
    // before the first reply. openClassPicker and the sex and year handlers use m_detial without a
    // null check and depend on this.
    m_detial = std::make_shared<UserInfo>();
    m_tableView = TableFactory::make({.frame = view()->bounds(),
                                      .style = platform::TableViewStyle::Grouped,
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .flexible = true,
                                      .parent = view().get()});
}

void ProfileViewController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    requestProfile();
}

// Without a signed-in user the sign-in prompt is shown and no request goes out. The reply comes
// back to networkFinished as ReqType::Profile.
void ProfileViewController::requestProfile() {
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return;
    }
    gNetworkManager().profile(user->userId(), this);
}

std::string ProfileViewController::labelAt(platform::IndexPath indexPath) {
    const auto* row = rowAt(indexPath);
    return row ? row->label : "";
}

// Gives an empty text for the avatar row and for a position without a row, and kNotSet for an
// empty field.
std::string ProfileViewController::detailOf(const UserInfo& info, platform::IndexPath indexPath) {
    const auto* row = rowAt(indexPath);
    if (!row || !row->field)
        return {};
    const std::string& value = (info.*row->field)();
    if (value.empty())
        return kNotSet;
    // Sex is stored as a code: "1" shows 男 and "2" shows 女. Another non-empty value such as "0"
    // shows nothing, while an empty one has already returned kNotSet.
    if (row->tap == Tap::Sex)
        return value == "1" ? "男" : value == "2" ? "女" : "";
    return value;
}

int ProfileViewController::numberOfSectionsInTableView(platform::TableView&) {
    return kSections;
}

int ProfileViewController::numberOfRowsInSection(platform::TableView&, int section) {
    return SectionRows::count(kRows, section);
}

std::shared_ptr<platform::TableViewCell>
ProfileViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                             platform::IndexPath indexPath) {
    static const std::string kCellId = "cellId";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellId);
        // Colour and accessory are the same for all rows, so they are set once when the cell is
        // made and survive reuse.
        cell->detailTextLabel()->setTextColor(platform::Color(0.698, 0.698, 0.698, 1));
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    const auto shown = cell->contentView()->subviews(); // a copy: removing changes the list
    // A reused cell may have served the avatar row before. Without this its picture would stay on
    // a text row, or a second one would be stacked on the first.
    for (const auto& sub : shown)
        if (sub->name() == kHeaderImgName)
            sub->removeFromSuperview();
    const auto* row = rowAt(indexPath);
    cell->textLabel()->setText(row ? row->label : "");
    cell->detailTextLabel()->setText(m_detial ? detailOf(*m_detial, indexPath) : "");
    if (row && row->tap == Tap::Avatar)
        fillAvatar(*cell);
    return cell;
}

// Builds a new image view each time the avatar row is configured and keeps it in m_headerImg, so
// that didFinishPickingImage can change the picture that was put up last.
void ProfileViewController::fillAvatar(platform::TableViewCell& cell) {
    m_headerImg =
        std::make_shared<platform::ImageView>(platform::Rect{220, 3, kAvatarSide, kAvatarSide});
    m_headerImg->setName(kHeaderImgName);
    m_headerImg->setBorder(0.5, platform::Color::whiteColor());
    m_headerImg->setCornerRadius(8);
    // The rounded corners cut the picture only when it is clipped to the view's bounds.
    m_headerImg->setClipsToBounds(true);
    const auto fallback = platform::Image::named(kDefaultHeader);
    // head() is appended to the main service base with no separator in between. The default
    // picture is passed along as the fetch's fallback, or set directly when the profile has no
    // picture path.
    if (m_detial && !m_detial->head().empty())
        ImageViewHttpFetch::fetchImageFromURLScaleSize(
            m_headerImg, gNetworkManager().serviceBases().main + m_detial->head(), true,
            {kAvatarSide, kAvatarSide}, fallback);
    else
        m_headerImg->setImage(fallback);
    cell.contentView()->addSubview(m_headerImg);
}

double ProfileViewController::heightForRowAtIndexPath(platform::TableView&,
                                                      platform::IndexPath indexPath) {
    // The avatar row is 66 high: the 60-point picture with 3 points above and below it.
    return indexPath.section == 0 ? 66 : 44;
}

double ProfileViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 20;
}

double ProfileViewController::heightForFooterInSection(platform::TableView&, int) {
    return 0;
}

void ProfileViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                    platform::IndexPath indexPath) {
    // Done before the row lookup, so the highlight is cleared whatever the tap leads to.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* row = rowAt(indexPath);
    if (!row)
        return;
    switch (row->tap) {
    case Tap::Avatar:
        openCamral();
        break;
    case Tap::Edit:
        doEdit(row->label);
        break;
    case Tap::Sex:
        openSexSheet();
        break;
    case Tap::Province:
        pushFaculty(FacultyViewController::kProvince, true);
        break;
    case Tap::Year:
        openYearPicker(indexPath);
        break;
    case Tap::Faculty:
        pushFaculty(FacultyViewController::kMajor, false);
        break;
    case Tap::Class:
        openClassPicker();
        break;
    }
}

// Lets a pushed screen go back over several levels at once. It does nothing when from is in no
// navigation stack.
void ProfileViewController::returnTo(platform::ViewController& from) {
    auto* nav = from.navigationController();
    if (!nav)
        return;
    for (const auto& screen : nav->viewControllers()) {
        if (dynamic_cast<ProfileViewController*>(screen.get())) {
            nav->popToViewController(screen.get(), true);
            // Leaves the loop at once, because the pop changes the stack being walked.
            return;
        }
    }
    nav->popViewControllerAnimated(true);
}

void ProfileViewController::doEdit(const std::string& label) {
    auto editor = std::make_shared<EditInfoViewController>();
    editor->setTypeTag(label);
    // The editor gets m_detial itself, not a fresh profile, so it starts from the values shown
    // here.
    editor->setEditInfo(m_detial);
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(editor), true);
}

// typeFlag selects what the faculty screen lists. The province and class rows pass the profile
// along; the faculty row does not.
void ProfileViewController::pushFaculty(const std::string& typeFlag, bool withProfile) {
    auto picker = std::make_shared<FacultyViewController>();
    picker->setTypeFlag(typeFlag);
    if (withProfile)
        picker->setMyDetial(m_detial);
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(picker), true);
}

// A class can be chosen only after year and faculty. The year is checked first, so with both empty
// the user is asked for the year alone.
void ProfileViewController::openClassPicker() {
    if (m_detial->inYear().empty())
        Dialog::simpleToast("请先选择入学年份");
    else if (m_detial->facultyId().empty())
        Dialog::simpleToast("请先选择院系专业");
    else
        pushFaculty(FacultyViewController::kClass, true);
}

void ProfileViewController::openSexSheet() {
    m_sexActionSheet = std::make_shared<platform::ActionSheet>(
        "性别修改", nullptr, "取消", std::nullopt, std::vector<std::string>{"男", "女"});
    // The handler takes a plain pointer because a shared one would make the sheet own itself
    // through its handler. m_sexActionSheet keeps the sheet alive while it is shown.
    auto* sheet = m_sexActionSheet.get();
    sheet->setClickHandler([this, sheet](int index) {
        const std::string title = sheet->buttonTitleAtIndex(index);
        // Maps by button title, not by index, so the button order doesn't matter. The cancel
        // button gives an empty code and ends the handler.
        const std::string code = title == "男" ? "1" : title == "女" ? "2" : "";
        // The profile changes only after save reports that a request went out. Choosing 女 sends
        // "2" and stores "2", which detailOf turns back into 女 at the next reload.
        if (code.empty() || !save("sex", code, m_savingSex))
            return;
        m_sex = code;
        m_detial->setSex(code);
    });
    if (auto* window = platform::Window::keyWindow())
        m_sexActionSheet->showInView(*window);
}

void ProfileViewController::getYear() {
    m_yearArr = EntryYears::list();
}

void ProfileViewController::openYearPicker(platform::IndexPath indexPath) {
    // The year list is built on first use and kept for later openings.
    if (m_yearArr.empty())
        getYear();
    m_sheetPicker = platform::StringPickerSheet::showPickerWithTitle(
        "入学年份", m_yearArr, 0,
        [this](int, const std::string& year, platform::View*) {
            // As with sex, the year is stored locally only once its request is on the way, so a
            // refused save leaves the row as it was.
            if (year.empty() || !save("inYear", year, m_savingYear))
                return;
            m_startYear = year;
            m_detial->setInYear(year);
        },
        [](platform::View*) {}, m_tableView->cellForRowAtIndexPath(indexPath));
}

// Sex and year each pass their own WriteAction, so one can be saved while the other is pending.
// True means the request was handed over, not that the server accepted it.
bool ProfileViewController::save(const std::string& key, const std::string& value,
                                 WriteAction& write) {
    // Comes before the sign-in check, so a repeated choice during a pending write ends here
    // without a prompt or a second request.
    if (write.isPending())
        return false;
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return false;
    }
    write.track(gNetworkManager().editProfile(user->userId(), key, value, this));
    return true;
}

void ProfileViewController::openCamral() {
    m_imageActionSheet =
        std::make_shared<platform::ActionSheet>(std::nullopt, nullptr, "取消", std::nullopt,
                                                std::vector<std::string>{"从相册选择", "拍照"});
    // Same ownership as the sex sheet: the member holds the sheet and the handler only points to
    // it. Cancel matches neither title and does nothing.
    auto* sheet = m_imageActionSheet.get();
    sheet->setClickHandler([this, sheet](int index) {
        const std::string title = sheet->buttonTitleAtIndex(index);
        if (title == "从相册选择")
            LocalPhoto();
        else if (title == "拍照")
            takePhoto();
    });
    if (auto* window = platform::Window::keyWindow())
        m_imageActionSheet->showInView(*window);
}

void ProfileViewController::LocalPhoto() {
    pick(platform::ImagePickerSourceType::PhotoLibrary);
}

// When no camera is available the tap has no effect; the picker is not opened.
void ProfileViewController::takePhoto() {
    if (platform::ImagePickerController::isSourceTypeAvailable(
            platform::ImagePickerSourceType::Camera))
        pick(platform::ImagePickerSourceType::Camera);
}

void ProfileViewController::pick(platform::ImagePickerSourceType sourceType) {
    auto picker = std::make_shared<platform::ImagePickerController>();
    picker->setSourceType(sourceType);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(std::move(picker), true);
}

void ProfileViewController::didFinishPickingImage(platform::ImagePickerController& picker,
                                                  const platform::Image& image,
                                                  const nlohmann::json&) {
    // The pending check is repeated here, ahead of the one in uploadHeaderByImage, so that a
    // picture that won't be sent doesn't replace the one on screen.
    if (!image.isNull() && !m_uploadingAvatar.isPending()) {
        if (m_headerImg)
            m_headerImg->setImage(image);
        // The row shows the picked picture at once, while the upload gets a copy resized to 60 by
        // 60.
        uploadHeaderByImage(ImageAddition::resizeImageTo(image, {kAvatarSide, kAvatarSide}));
    }
    // Outside the condition, so the picker closes even when the image is null or an upload is
    // running.
    picker.dismissViewController(true);
}

// Can be called directly, so it checks for a pending upload and a signed-in user itself.
void ProfileViewController::uploadHeaderByImage(const platform::Image& image) {
    if (m_uploadingAvatar.isPending())
        return;
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return;
    }
    std::string bytes = image.pngData();
    const char* extension = "png";
    // JPEG at quality 1.0 is tried only if PNG encoding gives no bytes. The extension changes with
    // it, because it becomes part of the field name.
    if (bytes.empty()) {
        bytes = image.jpegData(1.0);
        extension = "jpeg";
    }
    // Returns before the progress label appears, since no reply would come to hide it.
    if (bytes.empty())
        return;
    const nlohmann::json uploadParam = {
        {"userId", user->userId()}, {"hostId", user->userId()}, {"sysAttachmentType", "1"}};
    PostDatas form;
    // The form has two parts: the picture as bytes under a generated name, and the parameters as
    // JSON text under "uploadParam".
    form[uploadFieldName(extension)] = PostBytes{std::move(bytes)};
    form["uploadParam"] = uploadParam.dump();
    waitProgress()->showCenterProgressWithLabel("正在上传头像，请稍等...");
    m_uploadingAvatar.track(gNetworkManager().uploadHeaderFile(
        RequestCatalogue::row(ReqType::UploadHeader).path, ReqType::UploadHeader, form, this));
}

// Receives the replies of all the requests sent here and tells them apart by request type.
void ProfileViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    switch (reqTypeOf(*header)) {
    case ReqType::Profile:
        // A reply without a profile record leaves the current one in place, so m_detial doesn't
        // become null.
        if (auto info = header->dataRecord<UserInfo>()) {
            m_detial = std::move(info);
            m_tableView->reloadData();
        }
        break;
    case ReqType::EditProfile:
        // The chosen value is already in m_detial, so redrawing is enough and no new profile is
        // requested.
        m_tableView->reloadData();
        break;
    case ReqType::UploadHeader:
        Dialog::simpleToast("头像上传成功！");
        waitProgress()->hideProgress();
        // The upload reply isn't read for a picture path; the new one comes with the profile
        // requested here.
        requestProfile();
        break;
    default:
        break;
    }
}

// Called whichever request failed. It takes down the label that uploadHeaderByImage put up, which
// would otherwise stay on screen.
void ProfileViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    waitProgress()->hideProgress();
}
