/*
 * Offers one text field for the class name and a confirm button that sends it with the year and
 * faculty set beforehand. Edits are held to kMaxName while typing, so save checks only for an
 * empty name and a signed-in user. The reply comes back to this object, which closes the screen on
 * success and stays open on failure.
 */
#include "app/alumni/CreatClassViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "app/state/User.h"
#include "app/shell/SignInPrompt.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"

CreatClassViewController::CreatClassViewController() = default;

CreatClassViewController::~CreatClassViewController() = default;

void CreatClassViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("创建班级");
    m_nameTF = std::make_shared<platform::TextField>(
        platform::Rect{10, 20, view()->bounds().width - 20, 40});
    m_nameTF->setName("nameTF");
    m_nameTF->setPlaceholder("请输入班级名称");
    m_nameTF->setFont(platform::Font::systemFont(15));
    m_nameTF->setBackgroundColor(platform::Color::whiteColor());
    m_nameTF->setBorder(0.5, platform::Color::grayColor());
    m_nameTF->setCornerRadius(5);
    m_nameTF->setDelegate(this);
    view()->addSubview(m_nameTF);
    navigationItem().setRightBarButtonItem(
        CVUICreator::createRightButtonItem("确定", "", [this] { save(); }));
}

bool CreatClassViewController::shouldChangeCharactersInRange(platform::TextField& textField,
                                                             platform::TextRange range,
                                                             const std::string& replacementString) {
    // A lone line break is let through without being counted.
    if (replacementString == "\n")
        return true;
    // The length is judged on the text as it would be after the edit. With 19 units typed, a
    // character of two UTF-16 units makes 21 and is refused.
    const auto result = platform::replaceCharacters(textField.text(), range, replacementString);
    if (PXUtil::utf16Length(result) <= kMaxName)
        return true;
    // Cuts the text already in the field, not the refused result: a paste of 10 units onto 15 is
    // dropped whole and the 15 remain.
    textField.setText(PXUtil::prefixUtf16(textField.text(), kMaxName));
    std::make_shared<platform::AlertView>("", "超过最大字数不能输入了", nullptr, "OK")->show();
    return false;
}

void CreatClassViewController::save() {
    // The field exists only once the view has loaded; before that the name counts as empty.
    const std::string name = m_nameTF ? m_nameTF->text() : std::string();
    if (name.empty()) {
        Dialog::simpleToast("班级名称不能为空哦");
        return;
    }
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return;
    }

    gNetworkManager().addClass(m_year, m_fid, user->account(), user->userId(), name, this);
}

void CreatClassViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Replies to other request types must not close the screen.
    if (reqTypeOf(*header) != ReqType::AddClass)
        return;
    Dialog::simpleToast("创建成功！");
    backAction();
}

void CreatClassViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (const auto message = header->failureMessage(); !message.empty())
        Dialog::simpleToast(message);
}
