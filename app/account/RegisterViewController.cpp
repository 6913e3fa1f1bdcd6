/*
 * Collects the data of a new account, checks it and sends it, with the title of the year button
 * serving as the store for the chosen year. What has to happen after an accepted registration is
 * split in two: the sequel attached to the request changes the session and the remembered account,
 * while the reply methods deal only with this screen. The sequel holds copies of what it needs and
 * does not use the screen.
 */
#include "app/account/RegisterViewController.h"

#include "app/account/EntryYears.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/account/AccountStyle.h"
#include "app/account/LoginSession.h"
#include "app/api/CVNetworkManager.h"
#include "app/base/HtmlViewerController.h"
#include "app/state/GlobalSetting.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/TextField.h"

#include <optional>

namespace {
// The year button's title until a year is chosen (not four characters: no year is sent).
constexpr const char* kNoYear = "请选择入学年份";
} // namespace

RegisterViewController::RegisterViewController() = default;

RegisterViewController::~RegisterViewController() = default;

void RegisterViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("注册");
    view()->addTapHandler([this] { hiddenKeybord(); });

    // Two frames of two 45-high rows each: account and password from y 15 to 105, name and year
    // from 120 to 210. They are added before the fields so that they lie behind them.
    m_bgImgView1 = std::make_shared<platform::ImageView>(platform::Rect{10, 15, 300, 90});
    m_bgImgView1->setName("bgImgView1");
    m_bgImgView2 = std::make_shared<platform::ImageView>(platform::Rect{10, 120, 300, 90});
    m_bgImgView2->setName("bgImgView2");
    for (const auto& background : {m_bgImgView1, m_bgImgView2}) {
        background->setImage(AccountStyle::fieldGroupBackground());
        view()->addSubview(background);
    }

    m_accountTF = AccountStyle::formField({20, 15, 280, 45}, "accountTF", "请输入学号/工号", false);
    m_pwdTF = AccountStyle::formField({20, 60, 280, 45}, "pwdTF", "请输入密码", true);
    m_userNameTF =
        AccountStyle::formField({20, 120, 280, 45}, "userNameTF", "请输入真实姓名", false);
    for (const auto& field : {m_accountTF, m_pwdTF, m_userNameTF})
        view()->addSubview(field);

    // A button laid out like the fields, with its title on the left, because the year is picked
    // from a list and not typed.
    m_startYearBtn = std::make_shared<platform::Button>(platform::Rect{20, 165, 280, 45});
    m_startYearBtn->setName("startYearBtn");
    m_startYearBtn->setTitle(kNoYear);
    m_startYearBtn->setTitleColor(platform::Color::grayColor());
    m_startYearBtn->setContentHorizontalAlignment(platform::ContentAlignment::Left);
    m_startYearBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { selectYear(); });
    view()->addSubview(m_startYearBtn);

    m_agreeBtn = std::make_shared<platform::Button>(platform::Rect{20, 226, 20, 20});
    m_agreeBtn->setName("agreeBtn");
    m_agreeBtn->setBackgroundImage(platform::Image::named("unselected.png"), platform::StateNormal);
    m_agreeBtn->setBackgroundImage(platform::Image::named("btn_selected.png"),
                                   platform::StateSelected);
    // Ticked from the start; doRegister() refuses to send once the user unticks it.
    m_agreeBtn->setSelected(true);
    m_agreeBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { doAgree(); });
    view()->addSubview(m_agreeBtn);
    auto agreeText = std::make_shared<platform::Label>(platform::Rect{46, 222, 100, 28});
    agreeText->setText("我已阅读并同意");
    agreeText->setFont(platform::Font::systemFont(14));
    view()->addSubview(agreeText);
    auto privacyLink = platform::Button::systemButton({144, 222, 120, 28});
    privacyLink->setTitle("《用户隐私协议》");
    privacyLink->setTitleFont(platform::Font::systemFont(14));
    privacyLink->addAction(platform::ControlEvent::TouchUpInside, [this] { privacyAction(); });
    view()->addSubview(privacyLink);

    m_registerBtn =
        AccountStyle::formButton({10, 266, 300, 44}, "registerBtn", "注册", "loginBtn.png");
    m_registerBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { doRegister(); });
    view()->addSubview(m_registerBtn);

    getYear();
}

void RegisterViewController::getYear() {
    m_yearArr = EntryYears::list();
}

// The list is normally filled by viewDidLoad() and is fetched again only if it is empty. The
// picker opens on the first entry each time, whatever year was chosen before.
void RegisterViewController::selectYear() {
    if (m_yearArr.empty())
        getYear();
    m_actionSheetPicker = platform::StringPickerSheet::showPickerWithTitle(
        "入学年份", m_yearArr, 0,
        [this](int index, const std::string&, platform::View* origin) {
            startYearWasSelected(index, origin);
        },
        {}, m_startYearBtn);
}

// The index is checked against the current list: with five years 0 to 4 pass, while -1 and 5 leave
// the title as it was. The negative test comes before the cast to an unsigned type, where -1 would
// become a huge number.
void RegisterViewController::startYearWasSelected(int selectedIndex, platform::View*) {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(m_yearArr.size()))
        return;
    // This is the only place the choice is kept. doRegister() sends the title as it stands, so a
    // change to its wording changes the request.
    m_startYearBtn->setTitle(m_yearArr[static_cast<std::size_t>(selectedIndex)]);
    m_startYearBtn->setTitleColor(platform::Color::lightGrayColor());
}

void RegisterViewController::privacyAction() {
    auto page = std::make_shared<HtmlViewerController>();
    // The page address is built on the main service base, so it follows the server the app is
    // using.
    page->loadUrlBulletinChildenName(gNetworkManager().serviceBases().main + "/apps/license.html",
                                     "用户隐私协议");
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(page), true);
}

void RegisterViewController::doAgree() {
    m_agreeBtn->setSelected(!m_agreeBtn->isSelected());
}

void RegisterViewController::hiddenKeybord() {
    AccountStyle::endEditing();
}

// Checks run from top to bottom and stop at the first failure, so the user sees one message at a
// time. The year is not among them: an account can be registered without one.
void RegisterViewController::doRegister() {
    const std::pair<std::string, const char*> checks[] = {
        {m_accountTF->text(), "账号不能为空哦"},
        {m_pwdTF->text(), "密码不能为空哦"},
        {m_userNameTF->text(), "请输入真实姓名"},
    };
    for (const auto& [text, toast] : checks) {
        if (text.empty()) {
            Dialog::simpleToast(toast);
            return;
        }
    }
    if (!m_agreeBtn->isSelected()) {
        Dialog::simpleToast("请阅读并同意注册协议");
        return;
    }
    const auto header =
        gNetworkManager().doRegister(m_accountTF->text(), m_pwdTF->text(), m_userNameTF->text(),
                                     m_startYearBtn->currentTitle(), this);
    // Without a header there is no request to wait for, so the progress is not shown and no sequel
    // is set.
    if (!header)
        return;
    // The new account fills the sign-in form next time; whoever was signed in when it went
    // leaves, a user who signed in since stays
    const auto user = gSetting().loginUser();
    // The account and the user's id are copied now, because by the time of the reply the field may
    // have changed and another user may be signed in.
    header->setSequel([account = m_accountTF->text(),
                       signedInWhenSent = user ? std::optional(user->userId()) : std::nullopt](
                          const NetworkHeader&, bool accepted) {
        // A refused registration changes neither the session nor the remembered account.
        if (!accepted)
            return;
        // If user "7" was signed in at sending, "7" is signed out but a later "9" stays. If nobody
        // was, the captured id is empty and equals no userId, so whoever signed in since stays
        // too.
        if (const auto now = gSetting().loginUser(); now && now->userId() == signedInWhenSent)
            LoginSession::shared().signOut();
        // Runs for each accepted registration, also when the signed-in user stays.
        LoginSession::rememberNewAccount(account);
    });
    if (const auto& progress = waitProgress())
        progress->showProgress(*this);
}

// The header is not looked at, because registration is the only request this screen sends as
// delegate.
void RegisterViewController::networkFinished(const std::shared_ptr<NetworkHeader>&) {
    if (const auto& progress = waitProgress())
        progress->hideProgress();
    Dialog::simpleToast("注册成功");
    backAction();
}

void RegisterViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (const auto& progress = waitProgress())
        progress->hideProgress();
    if (!header)
        return;
    const auto* text = header->dataText();
    // msg() comes first and the reply's data text is used only when it is empty. That text may be
    // absent, hence the pointer test; with neither, the progress is hidden and no toast appears.
    const auto message = !header->msg().empty() ? header->msg() : text ? *text : std::string();
    if (!message.empty())
        Dialog::simpleToast(message);
}
