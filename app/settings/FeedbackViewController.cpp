/*
 * Shows a text box and a submit button, checks the length of the text and sends it. The answer
 * comes back to networkFinished, which thanks the user and closes the screen, or to networkFailed,
 * which leaves the form open with its text.
 */
#include "app/settings/FeedbackViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "PXLibrary/UIPlaceHolderTextView.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/ui/BarButtonItem.h"

FeedbackViewController::FeedbackViewController() = default;

FeedbackViewController::~FeedbackViewController() = default;

void FeedbackViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("意见反馈");
    m_content = std::make_shared<UIPlaceHolderTextView>(platform::Rect{10, 10, 300, 150});
    m_content->setName("content");
    m_content->setPlaceholder("请输入您的宝贵意见和建议，字数在150字以内！");
    m_content->setBorder(0.5, platform::Color::lightGrayColor());
    m_content->setCornerRadius(8);
    view()->addSubview(m_content);
    navigationItem().setRightBarButtonItem(
        CVUICreator::createRightItemWithTitle("提交", [this] { submitAction(); }));
    m_content->becomeFirstResponder();
}

// Reads m_content without a null check, so the view must have loaded.
void FeedbackViewController::submitAction() {
    const std::string text = m_content->text();
    // Counted in UTF-16 units, not bytes or visible characters: a Chinese character is usually 1
    // and most emoji are at least 2. Exactly 150 units pass and 151 are refused. Blanks count, so
    // a text of spaces is not empty.
    const auto length = PXUtil::utf16Length(text);
    if (length == 0) {
        Dialog::alert("你的意见不能为空哦~");
        return;
    }
    if (length > kMaxLength) {
        Dialog::alert("意见长度不能超过150字哦~");
        return;
    }
    gNetworkManager().feedBack("0", text, this);
}

void FeedbackViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (reqTypeOf(*header) != ReqType::FeedBack)
        return;
    Dialog::simpleToast("提交成功，感谢您提供的宝贵建议~");
    backAction();
}

void FeedbackViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // An unknown outcome is no failure: the request manager says what it is
    if (reqTypeOf(*header) == ReqType::FeedBack && !header->outcomeUnknown())
        Dialog::simpleToast("提交失败");
}
