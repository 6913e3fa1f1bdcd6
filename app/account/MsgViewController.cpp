/*
 * Two panels are built once over the same area, and each appearance of the screen shows the one
 * that matches the sign-in state. The form's choices and remembered values live in the preferences
 * and the keychain, written through LoginSession, so the fields and check boxes are only a view of
 * them. Requests go out with this screen as delegate, and the replies come back to
 * networkFinished() or networkFailed(), which tell them apart by request type or by the headers
 * kept from button taps. A sign-out reaches the form through a notification rather than a direct
 * call, whichever code started it.
 */
#include "app/account/MsgViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXRichSegment.h"
#include "PXLibrary/SignedInScreen.h"
#include "app/account/AccountKeys.h"
#include "app/account/AccountStyle.h"
#include "app/account/FindPassWordViewController.h"
#include "app/account/LoginSession.h"
#include "app/account/RegisterViewController.h"
#include "app/account/ResetPasswordViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/shell/AppDelegate.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

// The name is set only when one is given, so captions stay unnamed and only the value labels can
// be found by name.
std::shared_ptr<platform::Label> label(const platform::Rect& frame, const std::string& text = {},
                                       const std::string& name = {}) {
    auto view = std::make_shared<platform::Label>(frame);
    view->setText(text);
    view->setFont(platform::Font::systemFont(15));
    if (!name.empty())
        view->setName(name);
    return view;
}

// The picture follows the selected flag. A tap does not flip it here: the action added by the
// caller has to do that.
std::shared_ptr<platform::Button> checkBox(const platform::Rect& frame, const std::string& name) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    button->setBackgroundImage(platform::Image::named("unselected.png"), platform::StateNormal);
    button->setBackgroundImage(platform::Image::named("btn_selected.png"), platform::StateSelected);
    return button;
}

std::shared_ptr<platform::Button> textButton(const platform::Rect& frame, const std::string& title,
                                             const std::string& name = {}) {
    auto button = platform::Button::systemButton(frame);
    button->setTitle(title);
    if (!name.empty())
        button->setName(name);
    return button;
}

platform::Preferences& store() {
    return platform::Preferences::standard();
}

} // namespace

MsgViewController::MsgViewController() = default;

MsgViewController::~MsgViewController() = default;

// The flag is read here for the bar button and again at each appearance for the tabs, so setFlag()
// has to come before the view loads.
void MsgViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("用户中心");
    if (!pushedForSignIn())
        navigationItem().setLeftBarButtonItem(nullptr);
    view()->addTapHandler([this] { tapBackgroundAction(); });
    // Both panels lie at the same place and neither is hidden yet. viewWillAppear() chooses
    // between them before the screen is seen.
    buildLoginPanel();
    buildUserinfoPanel();
    // Every sign-out, by this screen's button or another way, leaves the form the same
    m_signedOut = platform::NotificationCenter::defaultCenter().addObserver(
        SignedInScreen::kSignedInUserChanged, [this](const auto&) { clearLoginInfo(); });
}

// The two fields are 45 high at y 15 and 60, so they fill the frame from 15 to 105 exactly. The
// background and the table are added first and the fields after them, which keeps the fields on
// top where they can be tapped.
void MsgViewController::buildLoginPanel() {
    m_loginContainer = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 280});
    m_loginContainer->setName("loginContainer");
    m_bgView = std::make_shared<platform::ImageView>(platform::Rect{10, 15, 300, 90});
    m_bgView->setName("bgView");
    m_bgView->setImage(AccountStyle::fieldGroupBackground());
    m_loginContainer->addSubview(m_bgView);
    m_loginContainer->addSubview(m_loginRows.makeTable({10, 15, 300, 90}, "loginTable", 45));

    m_loginId = AccountStyle::formField({20, 15, 280, 45}, "loginId", "请输入学号/工号", false);
    m_loginPwd = AccountStyle::formField({20, 60, 280, 45}, "loginPwd", "请输入密码", true);
    for (const auto& field : {m_loginId, m_loginPwd}) {
        // As delegate this screen gets textFieldShouldReturn(), which closes the keyboard on
        // return.
        field->setDelegate(this);
        // What a sign-out leaves in them is clearLoginInfo()'s to say
        field->setKeepsTypedText(true);
        m_loginContainer->addSubview(field);
    }

    m_rememberPWDBtn = checkBox({20, 120, 20, 20}, "rememberPWDBtn");
    m_rememberPWDBtn->addAction(platform::ControlEvent::TouchUpInside,
                                [this] { remenberActountAction(); });
    m_autoLoginBtn = checkBox({170, 120, 20, 20}, "autoLoginBtn");
    m_autoLoginBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { autoLoginAction(); });
    m_loginContainer->addSubview(m_rememberPWDBtn);
    m_loginContainer->addSubview(label({46, 116, 100, 28}, "记住密码"));
    m_loginContainer->addSubview(m_autoLoginBtn);
    m_loginContainer->addSubview(label({196, 116, 100, 28}, "自动登录"));

    m_loginBtn = AccountStyle::formButton({10, 160, 300, 44}, "loginBtn", "登录", "loginBtn.png");
    m_loginBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { loginAction(); });
    m_registerBtn =
        AccountStyle::formButton({10, 216, 145, 40}, "registerBtn", "注册", "registerBtn.png");
    m_registerBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { doRegister(); });
    m_frogetPassWord = textButton({165, 216, 145, 40}, "忘记密码？", "frogetPassWord");
    m_frogetPassWord->addAction(platform::ControlEvent::TouchUpInside, [this] { FindPassWord(); });
    for (const auto& button : {m_loginBtn, m_registerBtn, m_frogetPassWord})
        m_loginContainer->addSubview(button);
    view()->addSubview(m_loginContainer);
}

// Unlike the form, these rows hold labels whose texts come later: reloadUserinfo() fills them and
// clearLoginInfo() empties them.
void MsgViewController::buildUserinfoPanel() {
    m_userinfoContainer = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 280});
    m_userinfoContainer->setName("userinfoContainer");
    m_infoBgView = std::make_shared<platform::ImageView>(platform::Rect{10, 15, 300, 135});
    m_infoBgView->setName("infoBgView");
    m_infoBgView->setImage(AccountStyle::fieldGroupBackground());
    m_userinfoContainer->addSubview(m_infoBgView);
    m_userinfoContainer->addSubview(m_infoRows.makeTable({10, 15, 300, 135}, "infoTable", 45));

    m_name = label({90, 15, 210, 45}, {}, "name");
    m_userId = label({90, 60, 210, 45}, {}, "userId");
    m_phoneNumber = label({90, 105, 210, 45}, {}, "phoneNumber");
    const std::pair<const char*, std::shared_ptr<platform::Label>> rows[] = {
        {"姓名：", m_name}, {"账号：", m_userId}, {"手机：", m_phoneNumber}};
    // Captions take their y from this counter, 15, 60 and 105, while the value labels carry the
    // same numbers in their own frames. Moving a row means changing both.
    double y = 15;
    for (const auto& [caption, value] : rows) {
        m_userinfoContainer->addSubview(label({20, y, 70, 45}, caption));
        m_userinfoContainer->addSubview(value);
        y += 45;
    }

    m_updateBtn =
        AccountStyle::formButton({10, 165, 145, 40}, "updateBtn", "更新手机", "registerBtn.png");
    m_updateBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { resetNumberAction(); });
    auto resetBtn = AccountStyle::formButton({165, 165, 145, 40}, "resetPasswordBtn", "修改密码",
                                             "registerBtn.png");
    resetBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { resetPasswordAction(); });
    m_loginOutBtn =
        AccountStyle::formButton({10, 220, 300, 44}, "loginOutBtn", "注销", "loginBtn.png");
    m_loginOutBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { logoutAction(); });
    for (const auto& button : {m_updateBtn, resetBtn, m_loginOutBtn})
        m_userinfoContainer->addSubview(button);
    view()->addSubview(m_userinfoContainer);
}

// The steps build on each other: the sign-in state picks the panel, then the remembered account
// fills the form, and an account given by setAccount() comes last.
void MsgViewController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    placeMainTabSegment(*view());
    // A screen pushed for a sign-in keeps the tabs out of reach
    if (const auto strip = gMainTabSegment())
        strip->setHidden(pushedForSignIn());
    if (LoginSession::isSignedIn()) {
        showSignedIn(true);
        reloadUserinfo();
    } else {
        // The panel is shown before the automatic sign-in is tried, so the form stays usable while
        // the request is on its way or when none is sent.
        showSignedIn(false);
        isAutoLogin();
    }
    // isAutoLogin() fills the account only together with a password. Here the account alone is
    // enough, so a remembered account without a password still shows.
    if (store().boolForKey(AccountKeys::kRemember)) {
        m_rememberPWDBtn->setSelected(true);
        if (auto account = store().stringForKey(AccountKeys::kUserName))
            m_loginId->setText(*account);
    }
    // Set last so that it wins: with "1001" remembered and "2002" given, the field shows "2002".
    // An empty m_account leaves the remembered one.
    if (!m_account.empty() && !LoginSession::isSignedIn())
        m_loginId->setText(m_account);
}

// The tab strip is shared with other screens, so it is shown again on leaving, whether or not this
// screen hid it.
void MsgViewController::viewWillDisappear(bool animated) {
    QZCommonTableViewController::viewWillDisappear(animated);
    if (const auto strip = gMainTabSegment())
        strip->setHidden(false);
}

void MsgViewController::showSignedIn(bool signedIn) {
    m_userinfoContainer->setHidden(!signedIn);
    m_loginContainer->setHidden(signedIn);
}

// Without a login user the name and account lines become empty, so the call is allowed in either
// state.
void MsgViewController::reloadUserinfo() {
    const auto user = gSetting().loginUser();
    m_name->setText(user ? user->name() : std::string());
    m_userId->setText(user ? user->account() : std::string());
    m_phoneNumber->setText("未绑定");
}

// Fills the form from what is remembered, then sends the automatic sign-in if it is switched on.
// viewWillAppear() calls it at each appearance while nobody is signed in, so returning to the
// screen can send it again, and a new sign-in replaces one still on its way.
void MsgViewController::isAutoLogin() {
    if (store().boolForKey(AccountKeys::kRemember)) {
        m_rememberPWDBtn->setSelected(true);
        const auto account = store().stringForKey(AccountKeys::kUserName);
        // The keychain is asked only when an account is remembered, and both fields are filled
        // together or not at all, so a password never appears without its account.
        const auto password =
            account ? platform::Keychain::shared().read(AccountKeys::kUserPwd) : std::nullopt;
        if (account && password) {
            m_loginId->setText(*account);
            m_loginPwd->setText(*password);
        }
    }
    if (LoginSession::isSignedIn()) {
        reloadUserinfo();
        return;
    }
    if (store().boolForKey(AccountKeys::kAutoLogin)) {
        m_autoLoginBtn->setSelected(true);
        // Sent with login(), not autoLogin(), because the reply is handled by didSignIn(), which
        // accepts only sign-ins sent that way. The header is not kept in m_handSignIn, which is
        // how networkFailed() knows that nobody tapped for it.
        if (const auto credentials = LoginSession::automaticCredentials())
            LoginSession::shared().login(credentials->account, credentials->pwd, this);
    }
}

// Checks the input, stores the remember-me choices and then sends. The choices are stored before
// the reply is known, so they stay even when the sign-in fails.
void MsgViewController::loginAction() {
    const auto account = m_loginId->text();
    const auto password = m_loginPwd->text();
    if (account.empty()) {
        Dialog::alert("请输入用户名");
        return;
    }
    if (password.empty()) {
        Dialog::alert("请输入密码");
        return;
    }
    m_loginId->resignFirstResponder();
    m_loginPwd->resignFirstResponder();

    // The password goes to the keychain first because the outcome decides what the calls below
    // store. On a refusal both boxes are cleared, so the account is forgotten and the automatic
    // switch goes off, yet the sign-in itself is still sent.
    if (m_rememberPWDBtn->isSelected() && !LoginSession::rememberPassword(password)) {
        // Without the keychain nothing is remembered: never a plaintext copy.
        m_autoLoginBtn->setSelected(false);
        setRememberLocked(false);
        Dialog::simpleToast("无法保存密码");
    }
    // Reads the box again, after a refusal may have cleared it. Passing nothing also forgets a
    // password remembered earlier.
    LoginSession::rememberAccount(m_rememberPWDBtn->isSelected() ? std::optional(account)
                                                                 : std::nullopt);
    LoginSession::setAutomatic(m_autoLoginBtn->isSelected());

    // Kept so that networkFailed() can recognise this request as one the user is waiting for.
    m_handSignIn = LoginSession::shared().login(account, password, this);
    if (const auto& progress = waitProgress())
        progress->showProgress(*this);
}

// Changes only the box. Nothing is stored or forgotten until the next loginAction().
void MsgViewController::remenberActountAction() {
    m_rememberPWDBtn->setSelected(!m_rememberPWDBtn->isSelected());
}

// The automatic switch is stored at once, unlike the remember box. An automatic sign-in needs a
// remembered password, so switching it on ticks and locks the remember box; switching it off
// unticks and unlocks it.
void MsgViewController::autoLoginAction() {
    const bool automatic = !m_autoLoginBtn->isSelected();
    m_autoLoginBtn->setSelected(automatic);
    LoginSession::setAutomatic(automatic);
    setRememberLocked(automatic);
}

// The normal-state picture is changed along with the selected flag, so a locked box shows the tick
// whichever of its two pictures is drawn. Unlocking puts the empty box back, without which an
// unticked box would still look ticked.
void MsgViewController::setRememberLocked(bool locked) {
    m_rememberPWDBtn->setSelected(locked);
    m_rememberPWDBtn->setBackgroundImage(
        platform::Image::named(locked ? "btn_selected.png" : "unselected.png"),
        platform::StateNormal);
    m_rememberPWDBtn->setEnabled(!locked);
}

void MsgViewController::tapBackgroundAction() {
    m_loginId->resignFirstResponder();
    m_loginPwd->resignFirstResponder();
}

bool MsgViewController::textFieldShouldReturn(platform::TextField&) {
    tapBackgroundAction();
    return true;
}

// The request needs the user's cookiesID, and signOut() removes the user, so it has to go out
// first. The local sign-out does not wait for the reply, and with an empty cookiesID it happens
// without any request.
void MsgViewController::logoutAction() {
    if (const auto user = gSetting().loginUser(); user && !user->cookiesID().empty())
        gNetworkManager().logout(user->cookiesID(), this);
    LoginSession::shared().signOut();
}

void MsgViewController::clearLoginInfo() {
    showSignedIn(false);
    m_name->setText("");
    m_userId->setText("");
    m_phoneNumber->setText("");
    // Stays empty when the remember switch is off or the keychain has no password, and the field
    // is then cleared of whatever was typed.
    std::optional<std::string> password;
    if (store().boolForKey(AccountKeys::kRemember))
        password = platform::Keychain::shared().read(AccountKeys::kUserPwd);
    m_loginPwd->setText(password.value_or(""));
}

void MsgViewController::resetNumberAction() {
    const auto user = gSetting().loginUser();
    // Nothing while the same update is on its way: the one on its way stays the one answered
    if (auto request = user ? gNetworkManager().updateTel(user->account(), this) : nullptr)
        m_phoneUpdate = request;
}

void MsgViewController::doRegister() {
    push(std::make_shared<RegisterViewController>());
}

void MsgViewController::FindPassWord() {
    push(std::make_shared<FindPassWordViewController>());
}

void MsgViewController::resetPasswordAction() {
    push(std::make_shared<ResetPasswordViewController>());
}

// Without a navigation controller the new screen is simply dropped.
void MsgViewController::push(std::shared_ptr<platform::ViewController> screen) {
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(screen), true);
}

// The progress is hidden before anything else, so it goes away even for a reply that is then
// ignored.
void MsgViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (const auto& progress = waitProgress())
        progress->hideProgress();
    if (!header)
        return;
    switch (reqTypeOf(*header)) {
    case ReqType::Login: {
        // Nothing comes back for a reply without a user or to a sign-in that is no longer the
        // latest. The panel then stays as it is and the screen does not close.
        if (!LoginSession::shared().didSignIn(*header))
            return;
        showSignedIn(true);
        reloadUserinfo();
        // Only this screen leaves: a screen pushed over it stays where it is
        auto* nav = navigationController();
        if (nav && nav->topViewController() == this)
            nav->popViewControllerAnimated(true);
        break;
    }
    // Only the message is left to do, since logoutAction() signed out locally when it sent the
    // request.
    case ReqType::Logout:
        Dialog::simpleToast("注销成功！");
        break;
    case ReqType::UpdateTel:
        // The text is read from the preferences, not from the header; a missing entry gives an
        // empty string.
        Dialog::simpleToast(store().stringForKey(ReplyParser::kUpdateTelMsg).value_or(""));
        reloadUserinfo();
        break;
    default:
        break;
    }
}

void MsgViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (const auto& progress = waitProgress())
        progress->hideProgress();
    // This check also protects the comparison below: an expired weak pointer locks to null, so a
    // null header would count as a tapped request.
    if (!header)
        return;
    // Button requests use failureMessage() and the others msg(), so an automatic sign-in that
    // fails with an empty msg() shows nothing. The logout request is not kept, so it counts among
    // the others.
    const bool tapped = header == m_handSignIn.lock() || header == m_phoneUpdate.lock();
    if (const auto message = tapped ? header->failureMessage() : header->msg(); !message.empty())
        Dialog::simpleToast(message);
}
