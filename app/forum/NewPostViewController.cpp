#include "app/forum/NewPostViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/UIPlaceHolderTextView.h"
#include "app/CVNetworkManager.h"
#include "app/CVUICreator.h"
#include "app/Dialog.h"
#include "app/ReqType.h"
#include "app/User.h"
#include "app/forum/ForumUser.h"
#include "app/model/MyClub.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

using platform::Rect;

namespace {

constexpr double kTitleHeight = 35;
constexpr double kContentBottom = 365;

std::shared_ptr<UIPlaceHolderTextView> textView(const Rect& frame, const char* name,
                                                const char* placeholder) {
    auto view = std::make_shared<UIPlaceHolderTextView>(frame);
    view->setName(name);
    view->setPlaceholder(placeholder);
    view->setFont(platform::Font::systemFont(16));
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
    m_titleTV = textView({0, 0, width, kTitleHeight}, "titleTV", "标题(必填)");
    view()->addSubview(m_titleTV);
    m_contentTV = textView({0, kTitleHeight + 1, width, kContentBottom - kTitleHeight - 1},
                           "contentTV", "内容");
    view()->addSubview(m_contentTV);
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
}

void NewPostViewController::takePic() {
    m_picker.choose();
}

void NewPostViewController::newPost() {
    const std::string subject = m_titleTV->text();
    const std::string content = m_contentTV->text();
    if (subject.empty()) {
        Dialog::simpleToast("标题不能为空哦~");
        return;
    }
    if (content.empty()) {
        Dialog::simpleToast("内容不能为空哦~");
        return;
    }
    if (!m_currentMyCulb)
        return;
    const auto user = ForumUser::signedIn(*this);
    if (!user)
        return;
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
    hideProgress();
    if (!header || reqTypeOf(*header) != ReqType::AddNewPost)
        return;
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void NewPostViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    hideProgress();
}
