/*
 * Shows one alumnus's profile in a grouped table, with a bar for sending a friend request or a
 * message. The settings arrive first, viewDidLoad builds the views and asks for the profile, and
 * the answer fills m_userInfo and reloads the table. Until then the rows show titles without
 * details, and the actions use m_uid. The friend request goes through an alert box that is built
 * once and afterwards only shown or hidden; when the service accepts the request, the screen
 * leaves the navigation stack.
 */
#include "app/alumni/UserInfoViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableRows.h"
#include "PXLibrary/UIPlaceHolderTextView.h"
#include "app/alumni/AlumniLook.h"
#include "app/alumni/NamedScreen.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/AlumuiUserInfo.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using platform::IndexPath;
using platform::Rect;

namespace {

constexpr double kBarHeight = 44;
constexpr double kAvatarSide = 55;
constexpr const char* kAvatarName = "headerImg";
constexpr const char* kNameName = "nameLabel";
constexpr Rect kAlertFrame{28, 105, 264, 178};
// The top of the alert box while its text is edited, 50 points higher than at rest; its size and x
// stay the same.
constexpr double kAlertEditingY = 55;

using Field = const std::string& (AlumuiUserInfo::*)() const;
// The detail of each row, section by section; the first is the avatar row's name.
const std::vector<Field> kFields[] = {
    {&AlumuiUserInfo::name},
    {&AlumuiUserInfo::inYear, &AlumuiUserInfo::facultyName, &AlumuiUserInfo::className},
    {&AlumuiUserInfo::mobile, &AlumuiUserInfo::mailbox},
    {&AlumuiUserInfo::areaName, &AlumuiUserInfo::workUnit, &AlumuiUserInfo::jobs},
};

std::shared_ptr<platform::Button> boxButton(const Rect& frame, const char* name, const char* title,
                                            const platform::Color& border) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    button->setTitle(title);
    button->setTitleColor(border);
    button->setBorder(1, border);
    button->setCornerRadius(4);
    return button;
}

std::shared_ptr<platform::Button> barButton(const Rect& frame, const char* name,
                                            const char* title) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    button->setTitle(title);
    button->setTitleColor(platform::Color::fromRGB(0, 122, 255));
    return button;
}

} // namespace

UserInfoViewController::UserInfoViewController() = default;

// The text view is shared and may outlive this screen, so its pointer back here is cleared. It is
// null if the view was never loaded.
UserInfoViewController::~UserInfoViewController() {
    if (m_addContentTV)
        m_addContentTV->setDelegate(nullptr);
}

// Takes the values by name and ignores names it does not know. They must be set before
// viewDidLoad, which reads both: the id for the request and the flag for opening the box.
void UserInfoViewController::setSetting(const std::string& name, const std::string& value) {
    if (name == "uid")
        m_uid = value;
    else if (name == "flag")
        m_flag = value;
}

void UserInfoViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("校友信息");
    // Sections and rows must match kFields, 1, 3, 2 and 3 rows, because the same index path picks
    // the title here and the detail there.
    m_titles = {{{""}, {"学年", "院系", "班级"}, {"手机", "E-mail"}, {"地区", "工作单位", "职务"}}};
    m_tableView = AlumniLook::addTable(*this, platform::TableViewStyle::Grouped);

    const double width = view()->bounds().width;
    m_footerView = std::make_shared<platform::View>(Rect{0, 0, width, kBarHeight});
    m_footerView->setName("footerView");
    m_footerView->setBackgroundColor(
        platform::Color::patternImage(platform::Image::named("bus_Unselected@2x")));
    auto add = barButton({0, 0, width / 2, kBarHeight}, "addFriendBtn", "加好友");
    add->addAction(platform::ControlEvent::TouchUpInside, [this] { makeFriend(); });
    m_footerView->addSubview(add);
    auto send = barButton({width / 2, 0, width / 2, kBarHeight}, "sendMsgBtn", "发信息");
    send->addAction(platform::ControlEvent::TouchUpInside, [this] { sendMsg(); });
    m_footerView->addSubview(send);

    // Built after the table so that the dark cover and the box are added above it.
    buildAlert();
    gNetworkManager().getUserInfo(m_uid, this);
    // Needs the box from buildAlert, so it cannot move further up.
    if (m_flag == kMakeFriendBefore)
        makeFriend();
}

// Creates the cover and the box as two sibling views of the screen. The cover is a button as large
// as the screen without an action, so it takes the taps meant for the table while the box is open;
// the box is closed by its own two buttons.
void UserInfoViewController::buildAlert() {
    m_tempBtn = std::make_shared<platform::Button>(view()->bounds());
    m_tempBtn->setName("tempBtn");
    m_tempBtn->setBackgroundColor(platform::Color::fromRGB(0, 0, 0, 0.4));
    view()->addSubview(m_tempBtn);

    m_alertView = std::make_shared<platform::View>(kAlertFrame);
    m_alertView->setName("alertView");
    m_alertView->setBackgroundColor(platform::Color::whiteColor());
    m_alertView->setBorder(0.5, platform::Color::fromRGB(255, 250, 250));
    m_alertView->setCornerRadius(8);
    m_alertView->setClipsToBounds(true);
    view()->addSubview(m_alertView);

    m_addContentTV = std::make_shared<UIPlaceHolderTextView>(Rect{12, 14, 240, 110});
    m_addContentTV->setName("addContentTV");
    m_addContentTV->setPlaceholder("请输入验证信息");
    m_addContentTV->setBorder(0.5, platform::Color::grayColor());
    m_addContentTV->setFont(platform::Font::systemFont(15));
    m_addContentTV->setDelegate(this);
    m_alertView->addSubview(m_addContentTV);

    // The two buttons line up with the text view above: 12 to 124 and 140 to 252, in a box 264
    // wide. They end at 134 + 32 = 166, which leaves 12 points below.
    m_cancelBtn =
        boxButton({12, 134, 112, 32}, "cancelBtn", "取消", platform::Color::fromRGB(127, 127, 127));
    m_cancelBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { hiddenAlert(); });
    m_alertView->addSubview(m_cancelBtn);
    m_sendBtn =
        boxButton({140, 134, 112, 32}, "sendBtn", "发送", platform::Color::fromRGB(68, 119, 204));
    m_sendBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { sendAction(); });
    m_alertView->addSubview(m_sendBtn);
    // Comes last because it needs both views; the box stays closed until makeFriend opens it.
    setAlertShown(false);
}

// Cover and box change together, since a cover left behind alone would block the table.
void UserInfoViewController::setAlertShown(bool shown) {
    m_alertView->setHidden(!shown);
    m_tempBtn->setHidden(!shown);
}

void UserInfoViewController::makeFriend() {
    setAlertShown(true);
}

// Ending the editing also closes the keyboard, and textViewDidEndEditing then puts the box back at
// its resting place.
void UserInfoViewController::hiddenAlert() {
    setAlertShown(false);
    platform::TextInput::endEditing(*view(), true);
}

void UserInfoViewController::sendAction() {
    const std::string text = m_addContentTV->text();
    // An empty text leaves the box open so that the user can go on typing; nothing is sent.
    if (text.empty()) {
        Dialog::simpleToast("请输入验证信息！");
        return;
    }
    setAlertShown(false);
    // Before the profile has arrived the id it was opened with names the user
    const std::string friendId = m_userInfo ? m_userInfo->userId() : m_uid;
    const auto user = gSetting().loginUser();

    // Without a signed-in user the sender's id is sent as an empty string. An accepted request
    // comes back in networkFinished and leads to popToHub; a failure shows its message, and the
    // typed text is still there when the box is opened again.
    gNetworkManager().addNewClassMate(friendId, text, user ? user->userId() : "", this);
    showWaitProgress();
    platform::TextInput::endEditing(*view(), true);
}

// Works before the profile has arrived: the name and picture are then empty, and m_uid names the
// other side. Without a navigation controller nothing happens.
void UserInfoViewController::sendMsg() {
    auto* nav = navigationController();
    if (!nav)
        return;
    NamedScreen::push(*nav, NamedScreen::kChat,
                      {{"nickName", m_userInfo ? m_userInfo->name() : ""},
                       {"header", m_userInfo ? m_userInfo->head() : ""},
                       {"otherId", m_userInfo ? m_userInfo->userId() : m_uid},
                       {"revType", "1"}});
}

void UserInfoViewController::popToHub() {
    auto* nav = navigationController();
    if (!nav)
        return;
    // Goes back to the second screen of the stack. With root, hub, list and this screen it returns
    // to the hub, skipping the list. With just root and this screen it goes back one step, and a
    // screen alone on the stack stays.
    const auto& stack = nav->viewControllers();
    if (stack.size() > 2 && stack[1].get() != this)
        nav->popToViewController(stack[1].get(), true);
    else if (stack.size() > 1)
        nav->popViewControllerAnimated(true);
}

void UserInfoViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Runs before the null check, so the wait indicator disappears for an answer without a header
    // as well.
    hideWaitProgress();
    if (!header)
        return;
    switch (reqTypeOf(*header)) {
    case ReqType::UserInfo:
        // A missing or empty list keeps the profile as it was, so the table is not reloaded.
        if (const auto* list = header->dataList<AlumuiUserInfo>(); list && !list->empty()) {
            m_userInfo = list->front();
            m_tableView->reloadData();
        }
        break;
    case ReqType::AddNewClassmate:
        popToHub();
        break;
    default:
        break;
    }
}

void UserInfoViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    hideWaitProgress();
    if (const auto message = header ? header->failureMessage() : ""; !message.empty())
        Dialog::simpleToast(message);
}

// Looks up a getter by section and row and calls it on the profile: section 1, row 2 gives
// className. A section or row outside kFields gives an empty text.
std::string UserInfoViewController::detailOf(const AlumuiUserInfo& info, IndexPath indexPath) {
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(std::size(kFields)))
        return "";
    const auto& fields = kFields[indexPath.section];
    const auto row = rowIndex(indexPath);
    return row < fields.size() ? (info.*fields[row])() : "";
}

int UserInfoViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(m_titles.size());
}

int UserInfoViewController::numberOfRowsInSection(platform::TableView&, int section) {
    return section >= 0 && section < static_cast<int>(m_titles.size())
               ? static_cast<int>(m_titles[section].size())
               : 0;
}

std::shared_ptr<platform::TableViewCell>
UserInfoViewController::cellForRowAtIndexPath(platform::TableView& tableView, IndexPath indexPath) {
    static const std::string kCellId = "cellId";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellId);
    // A reused cell may have served as the avatar row. Without this its picture and name would
    // stay on a text row, or lie twice on the avatar row.
    AlumniLook::removeNamed(*cell->contentView(), {kAvatarName, kNameName});
    const auto row = rowIndex(indexPath);
    // The remainder keeps the index inside m_titles, which must not be empty; the row is checked
    // on the next line.
    const auto& titles = m_titles[sectionIndex(indexPath) % m_titles.size()];
    cell->textLabel()->setText(row < titles.size() ? titles[row] : "");
    const auto detail = m_userInfo ? detailOf(*m_userInfo, indexPath) : "";
    // Rows of the other sections need just the detail label, so they are finished here.
    if (indexPath.section != 0) {
        cell->detailTextLabel()->setText(detail);
        return cell;
    }
    // The avatar at 55 by 55 points with the name beside it
    cell->detailTextLabel()->setText("");
    // Centred in its row: 2.5 points above and below a picture of 55 make the row height of 60.
    auto avatar = std::make_shared<platform::ImageView>(Rect{15, 2.5, kAvatarSide, kAvatarSide});
    avatar->setName(kAvatarName);
    AlumniLook::roundAvatar(*avatar);
    AlumniLook::fetchAvatar(avatar, m_userInfo ? m_userInfo->head() : "",
                            {kAvatarSide, kAvatarSide}, "classmateHeader@2x");
    cell->contentView()->addSubview(avatar);
    auto name = platform::Label::named(kNameName, {80, 0, 225, 60}, 17);
    name->setTextColor(cell->detailTextLabel()->textColor());
    // In section 0 the detail is the name, the first entry of kFields.
    name->setText(detail);
    cell->contentView()->addSubview(name);
    return cell;
}

double UserInfoViewController::heightForRowAtIndexPath(platform::TableView&, IndexPath indexPath) {
    return indexPath.section == 0 ? 60 : 36;
}

double UserInfoViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 10;
}

// Section 3 is the last one, so the two buttons end the table. The index has to agree with
// viewForFooterInSection, or the bar gets no height or the space stays empty.
double UserInfoViewController::heightForFooterInSection(platform::TableView&, int section) {
    return section == 3 ? kBarHeight : 0;
}

std::shared_ptr<platform::View> UserInfoViewController::viewForFooterInSection(platform::TableView&,
                                                                               int section) {
    return section == 3 ? m_footerView : nullptr;
}

void UserInfoViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                     IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// Moves the box up to make room for the keyboard. It starts from the constant frame, so a repeated
// call does not push it further up.
void UserInfoViewController::textViewDidBeginEditing(platform::TextView&) {
    auto frame = kAlertFrame;
    frame.y = kAlertEditingY;
    m_alertView->setFrame(frame);
}

void UserInfoViewController::textViewDidEndEditing(platform::TextView&) {
    m_alertView->setFrame(kAlertFrame);
}
