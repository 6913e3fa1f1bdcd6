#include "app/forum/ForumCommentScreen.h"

#include "PXLibrary/PXUtil.h"
#include "UI/IM/faces/CreateChatMsgView.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/Dialog.h"
#include "app/state/User.h"
#include "app/forum/ForumUser.h"

ForumCommentScreen::ForumCommentScreen()
    : m_picker(*this, 320, [this](const platform::Image& image, const std::string& bytes) {
          if (m_bar)
              m_bar->setPicture(image, bytes);
      }) {}

ForumCommentScreen::~ForumCommentScreen() = default;

platform::Rect ForumCommentScreen::tableFrame() {
    const auto bounds = view()->bounds();
    return {0, 0, bounds.width, bounds.height - ForumCommentBar::kBarHeight};
}

void ForumCommentScreen::viewDidLoad() {
    ForumListController::viewDidLoad();
    m_bar = std::make_unique<ForumCommentBar>(
        *view(),
        ForumCommentBar::Actions{
            .send = [this] { faceBoardHide(); },
            .pickPicture = [this] { m_picker.pick(platform::ImagePickerSourceType::PhotoLibrary); },
        });
}

void ForumCommentScreen::faceBoardHide() {
    if (!m_bar || m_commenting.isPending())
        return;
    const std::string text = m_bar->text();
    if (PXUtil::isEmptyString(text)) {
        Dialog::simpleToast("回帖内容不能为空哦");
        return;
    }
    const auto target = commentTarget();
    if (!target)
        return;
    const auto user = ForumUser::signedIn(*this);
    if (!user)
        return;
    const std::string& picture = m_bar->picture();
    m_commenting.track(gNetworkManager().addPostComment(
        target->tid, target->fid, target->ppid, user->account(), user->userId(),
        CreateChatMsgView::forumStringToFaceGif(text),
        picture.empty() ? std::nullopt : std::optional<std::string>(picture),
        picture.empty() ? "NO" : "YES", this));
    showProgress();
    m_bar->clear();
}
