/*
 * Runs the form for a new topic. viewDidLoad builds the fields and buttons, and from then on the
 * text view callbacks keep the title's height and the keyboard bar in step with the editing. The
 * picker's callback stores the encoded picture, which newPost sends along with the title, content,
 * club and user. The reply to that request closes the screen, while a failure leaves it open with
 * its input.
 */
#include "app/forum/NewPostViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/UIPlaceHolderTextView.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/forum/ForumFormat.h"
#include "app/forum/ForumUser.h"
#include "app/model/MyClub.h"
#include "app/state/User.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "app/ui/KeyboardDoneBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr double kTitleFontSize = 16;
constexpr double kTitleMeasureWidth = 320;
constexpr double kTitleMaxHeight = 200;
// With the 10 points of padding added in layoutTitle, the title field is at least 35 high and at
// most 210.
constexpr double kTitleMinHeight = 25;

std::shared_ptr<UIPlaceHolderTextView> textView(const Rect& frame, const char* name,
                                                const char* placeholder) {
    auto view = std::make_shared<UIPlaceHolderTextView>(frame);
    view->setName(name);
    view->setPlaceholder(placeholder);
    view->setFont(platform::Font::systemFont(kTitleFontSize));
    view->setBorder(0.5, platform::Color::lightGrayColor());
    return view;
}

} // namespace

NewPostViewController::NewPostViewController()
    : m_picker(*this, 320, [this](const platform::Image& image, const std::string& bytes) {
          m_iconImgV->setImage(image);
          m_imgData = bytes;
      }) {}

NewPostViewController::~NewPostViewController() = default;

void NewPostViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("发表主题");
    auto post = CVUICreator::createRightButtonItem("发帖", "", [this] { newPost(); });
    if (post->customView())
        post->customView()->setName("newPost");
    navigationItem().setRightBarButtonItem(std::move(post));
    const double width = view()->bounds().width;
    m_titleTV = textView({0, 0, width, kTitleMinHeight + 10}, "titleTV", "标题(必填)");
    m_titleTV->setDelegate(this);
    view()->addSubview(m_titleTV);
    m_lineIV = std::make_shared<platform::View>(Rect{0, kTitleMinHeight + 10, width, 1});
    m_lineIV->setName("lineIV");
    m_lineIV->setBackgroundColor(platform::Color::lightGrayColor());
    view()->addSubview(m_lineIV);
    // The starting frames already add up: the title ends at 35, the line takes 1, and the content
    // fills 36 to 365.
    m_contentTV = textView({0, kTitleMinHeight + 11, width, kContentBottom - kTitleMinHeight - 11},
                           "contentTV", "内容");
    m_contentTV->setDelegate(this);
    view()->addSubview(m_contentTV);
    // Needs the title, line and content views, as it sets the frames of all three.
    layoutTitle();

    m_iconImgV = std::make_shared<platform::ImageView>(Rect{10, kContentBottom + 10, 60, 60});
    m_iconImgV->setName("iconImgV");
    view()->addSubview(m_iconImgV);
    m_picBtn = std::make_shared<platform::Button>(Rect{80, kContentBottom + 25, 90, 30});
    m_picBtn->setName("picBtn");
    m_picBtn->setTitle("添加图片");
    m_picBtn->setTitleColor(platform::Color::darkGrayColor());
    m_picBtn->setBorder(1, platform::Color::lightGrayColor());
    m_picBtn->setCornerRadius(4);
    m_picBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { takePic(); });
    view()->addSubview(m_picBtn);
    m_emjoyBtn = std::make_shared<platform::Button>(Rect{180, kContentBottom + 25, 30, 30});
    m_emjoyBtn->setName("emjoyBtn");
    m_emjoyBtn->setImage(platform::Image::named("biaoqing"));
    view()->addSubview(m_emjoyBtn);

    m_keyboardBar = std::make_unique<KeyboardDoneBar>(*view(), [this] { dismissKeyBoard(); });
    // Must come after the bar is made, because placeInputs uses it without a null test.
    placeInputs();
}

void NewPostViewController::layoutTitle() {
    const double width = view()->bounds().width;
    // The text is measured at a fixed width of 320, whatever the view's width, and capped at 200
    // so that a long title still leaves the content room.
    const double measured =
        std::min(kTitleMaxHeight,
                 ForumFormat::textHeight(m_titleTV->text(), kTitleFontSize, kTitleMeasureWidth));
    // A title measuring 57 gives a height of 67: the line sits at 67 and the content starts at 68
    // with 365 - 67 - 1 = 297 points. The content's bottom therefore stays at 365, and the buttons
    // below need not move.
    const double height = std::max(kTitleMinHeight, measured) + 10;
    m_titleTV->setFrame({0, 0, width, height});
    m_lineIV->setFrame({0, height, width, 1});
    m_contentTV->setFrame({0, height + 1, width, kContentBottom - height - 1});
}

void NewPostViewController::placeInputs() {
    // Asks both fields rather than trusting the event that led here, so the bar can stay up when
    // editing moves from one field to the other.
    m_keyboardBar->place(m_titleTV->isFirstResponder() || m_contentTV->isFirstResponder());
}

void NewPostViewController::dismissKeyBoard() {
    platform::TextInput::endEditing(*view(), true);
    placeInputs();
}

void NewPostViewController::textViewDidBeginEditing(platform::TextView&) {
    placeInputs();
}

void NewPostViewController::textViewDidEndEditing(platform::TextView&) {
    placeInputs();
}

void NewPostViewController::textViewDidChange(platform::TextView& textView) {
    // Only the title's height depends on its text; the content field just takes the space left
    // over.
    if (&textView == m_titleTV.get())
        layoutTitle();
}

void NewPostViewController::takePic() {
    m_picker.choose();
}

void NewPostViewController::newPost() {
    const std::string subject = m_titleTV->text();
    const std::string content = m_contentTV->text();
    // The fields are checked before the user, so an incomplete form shows its own toast and does
    // not open the sign-in screen.
    if (subject.empty()) {
        Dialog::simpleToast("标题不能为空哦~");
        return;
    }
    if (content.empty()) {
        Dialog::simpleToast("内容不能为空哦~");
        return;
    }
    // The club comes from setCurrentMyCulb, which must be called before posting; without it
    // nothing is sent.
    if (!m_currentMyCulb)
        return;
    const auto user = ForumUser::signedIn(*this);
    // signedIn has already shown the prompt by now, so there is nothing to add.
    if (!user)
        return;
    // The "YES" or "NO" is derived from the stored bytes, so the flag and the picture data cannot
    // disagree.
    gNetworkManager().addNewPost(m_currentMyCulb->fid(), user->account(), user->userId(), subject,
                                 content, m_imgData, m_imgData.empty() ? "NO" : "YES", this);
    if (waitProgress())
        waitProgress()->showProgress(*this);
}

void NewPostViewController::hideProgress() {
    if (waitProgress())
        waitProgress()->hideProgress();
}

void NewPostViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Progress is hidden before the reply is examined, so an empty or unrelated reply does not
    // leave it showing.
    hideProgress();
    if (!header || reqTypeOf(*header) != ReqType::AddNewPost)
        return;
    backAction();
}

void NewPostViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    // The title, content and picture are left untouched, so the user can send them again.
    hideProgress();
}
