/*
 * Edits one profile field, or names a new class, depending on the label set before the view loads.
 * Saving strips spaces, rejects empty text, then either looks the label up in a table for its key
 * and check or creates a class. Replies arrive in networkFinished, which leaves the screen; a
 * class to be joined takes two requests in sequence, the second started by the first one's sequel.
 */
#include "app/settings/EditInfoViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/UserInfo.h"
#include "app/settings/ProfileViewController.h"
#include "app/shell/SignInPrompt.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/ui/BarButtonItem.h"

#include <algorithm>

namespace {

// A field of the editor: its label, the profile's value, the key saved and the check before.
struct EditField {
    const char* typeTag;
    // A getter, not a data member, so one table can read values UserInfo inherits from different
    // base classes.
    const std::string& (UserInfo::*field)() const;
    const char* key;
    // Null accepts any text that is not empty; the refusal is shown only when a check returns
    // false.
    bool (*check)(std::string_view text);
    const char* refusal;
};

// Labels must equal the type tag exactly, and each key is what editProfile receives. A new
// editable field needs only an entry here.
const EditField kFields[] = {
    {.typeTag = "姓名", .field = &UserInfo::name, .key = "name", .check = nullptr, .refusal = ""},
    {.typeTag = "签名",
     .field = &UserInfo::signature,
     .key = "signature",
     .check = nullptr,
     .refusal = ""},
    {.typeTag = "院系专业",
     .field = &UserInfo::facultyName,
     .key = "facultyName",
     .check = nullptr,
     .refusal = ""},
    {.typeTag = "班级",
     .field = &UserInfo::className,
     .key = "className",
     .check = nullptr,
     .refusal = ""},
    {.typeTag = "工作单位",
     .field = &UserInfo::workUnit,
     .key = "workUnit",
     .check = nullptr,
     .refusal = ""},
    {.typeTag = "职务", .field = &UserInfo::jobs, .key = "jobs", .check = nullptr, .refusal = ""},
    {.typeTag = "手机",
     .field = &UserInfo::mobile,
     .key = "mobile",
     .check = &PXUtil::isMobileNumber,
     .refusal = "手机号格式不合法，请检查后重试！"},
    {.typeTag = "邮箱",
     .field = &UserInfo::mailbox,
     .key = "mailbox",
     .check = &PXUtil::checkEmailInput,
     .refusal = "邮箱格式不合法，请检查后重试！"},
};

// Compares text, not pointers, and returns null for unknown labels. The new-class label is one of
// those, so callers have to handle null.
const EditField* fieldOf(const std::string& typeTag) {
    for (const auto& field : kFields)
        if (typeTag == field.typeTag)
            return &field;
    return nullptr;
}

} // namespace

EditInfoViewController::EditInfoViewController() = default;

EditInfoViewController::~EditInfoViewController() = default;

void EditInfoViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    m_textFiled = std::make_shared<platform::TextField>(platform::Rect{10, 40, 300, 30});
    m_textFiled->setName("textFiled");
    m_textFiled->setBorder(0.5, platform::Color::grayColor());
    m_textFiled->setCornerRadius(5);
    m_textFiled->setDelegate(this);
    view()->addSubview(m_textFiled);
    navigationItem().setRightBarButtonItem(
        CVUICreator::createRightButtonItem("保存", "", [this] { save(); }));
    setTitle(m_typeTag);
    // A new class has no entry and an editor may have no profile; the field then starts blank.
    if (const auto* field = fieldOf(m_typeTag); field && m_editInfo) {
        const std::string& value = (m_editInfo.get()->*field->field)();
        if (!value.empty())
            m_textFiled->setText(value);
    }
    m_textFiled->becomeFirstResponder();
}

void EditInfoViewController::save() {
    m_content = m_textFiled->text();
    // Removes the plain space character wherever it stands, so "a b c" is saved as "abc" and input
    // of spaces alone counts as empty. Tabs and full-width spaces stay.
    std::erase(m_content, ' ');
    if (m_content.empty()) {
        Dialog::simpleToast("内容不能为空哦!");
        return;
    }
    // Has to come before the lookup, which would find no field for this label and end the save
    // silently.
    if (m_typeTag == kNewClass) {
        createClass();
        return;
    }
    const auto* field = fieldOf(m_typeTag);
    if (!field)
        return;
    // Runs on the text with spaces removed, so a number typed in groups is judged by its digits.
    if (field->check && !field->check(m_content)) {
        Dialog::simpleToast(field->refusal);
        return;
    }
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return;
    }
    // The screen stays open until the reply arrives; a failure leaves the text in place for
    // another try.
    gNetworkManager().editProfile(user->userId(), field->key, m_content, this);
}

void EditInfoViewController::createClass() {
    // A class belongs to a year of entry and a faculty: without them there is nothing to make.
    if (!m_editInfo || m_editInfo->inYear().empty()) {
        Dialog::simpleToast("请先选择入学年份");
        return;
    }
    if (m_editInfo->facultyId().empty()) {
        Dialog::simpleToast("请先选择院系专业");
        return;
    }
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return;
    }
    const auto header =
        gNetworkManager().addClass(m_editInfo->inYear(), m_editInfo->facultyId(), user->account(),
                                   user->userId(), m_content, this);
    // Without a header there is no request to follow up, and an editor that does not join the
    // class is finished once it is made.
    if (!header || !m_joinsNewClass)
        return;
    // The class made becomes the user's, also when the editor has gone meanwhile
    header->setSequel(
        [editor =
             std::weak_ptr(std::static_pointer_cast<EditInfoViewController>(shared_from_this())),
         userId = user->userId(), className = m_content](const NetworkHeader&, bool accepted) {
            // The account may have changed while the request ran; the class must not be written to
            // someone else's session.
            const auto signedIn = gSetting().loginUser();
            if (!accepted || !signedIn || signedIn->userId() != userId)
                return;
            // lock() gives null once the editor is gone, and the save is still sent, just without
            // a delegate. While the editor lives, the temporary holds it for the length of this
            // call.
            gNetworkManager().editProfile(userId, "className", className, editor.lock().get());
        });
}

bool EditInfoViewController::textFieldShouldReturn(platform::TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void EditInfoViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    switch (reqTypeOf(*header)) {
    case ReqType::AddClass:
        // A class the editor joins is saved as the user's class next (createClass)
        if (!m_joinsNewClass)
            backAction();
        break;
    case ReqType::EditProfile:
        // For a new class this reply ends the second request, so the stack goes right back to the
        // profile; an ordinary field goes back one screen.
        if (m_typeTag == kNewClass)
            ProfileViewController::returnTo(*this);
        else
            backAction();
        break;
    default:
        break;
    }
}

void EditInfoViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // A failure without a message shows nothing, and the editor stays open in either case.
    if (const auto message = header->failureMessage(); !message.empty())
        Dialog::simpleToast(message);
}
