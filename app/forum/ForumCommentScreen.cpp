/*
 * Sends comments from the bar and follows the request until its reply. faceBoardHide checks the
 * text, the target and the user in turn, posts, and leaves the request in m_comment.
 * networkFinished and networkFailed compare each header with it, so only the comment's own reply
 * clears the bar or shows a message. Every header then goes on to ForumListController, which
 * handles the list.
 */
#include "app/forum/ForumCommentScreen.h"

#include "PXLibrary/PXUtil.h"
#include "UI/IM/faces/CreateChatMsgView.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/forum/ForumUser.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"

ForumCommentScreen::ForumCommentScreen()
    : m_picker(*this, 320, [this](const platform::Image& image, const std::string& bytes) {
          // The picker is created with the screen, but the bar only in viewDidLoad.
          if (m_bar)
              m_bar->setPicture(image, bytes);
      }) {}

ForumCommentScreen::~ForumCommentScreen() = default;

platform::Rect ForumCommentScreen::tableFrame() {
    const auto bounds = view()->bounds();
    // The list ends where the closed bar begins: a view 480 high leaves it 436.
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
    if (!m_bar)
        return;
    const std::string text = m_bar->text();
    if (PXUtil::isEmptyString(text)) {
        Dialog::simpleToast("回帖内容不能为空哦");
        return;
    }
    const auto target = commentTarget();
    // Ends without a message, and the text stays in the bar.
    if (!target)
        return;
    const auto user = ForumUser::signedIn(*this);
    if (!user)
        return;
    const std::string& picture = m_bar->picture();
    // The face names in the text become forum codes here. The picture is described twice, by the
    // optional bytes and by "NO" or "YES", and both come from the same test so that they agree.
    const auto request = gNetworkManager().addPostComment(
        target->tid, target->fid, target->ppid, user->account(), user->userId(),
        CreateChatMsgView::forumStringToFaceGif(text),
        picture.empty() ? std::nullopt : std::optional<std::string>(picture),
        picture.empty() ? "NO" : "YES", this);
    if (!request)
        return; // the same comment is on its way
    // From here the reply decides what happens to the text. It is not cleared on sending, so a
    // failed comment is not lost.
    m_comment.track(request);
    showProgress();
    m_bar->endComposing();
}

void ForumCommentScreen::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // m_bar needs no check: m_comment is tracked only in faceBoardHide, after the bar was found to
    // exist.
    if (header && m_comment.isCurrent(*header)) {
        m_comment.clear();
        m_bar->clear();
    }
    ForumListController::networkFinished(header);
}

void ForumCommentScreen::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // A refused comment stays in the bar to be sent again, with the service's word on it.
    if (header && m_comment.isCurrent(*header)) {
        m_comment.clear();
        const std::string* given = header->dataText();
        // The reply's own text is preferred when it is not empty and the reply is well formed,
        // otherwise the header's failure message is used. If that is empty too, no toast appears.
        const std::string message = given && !given->empty() && !ReplyParser::isMisshapen(*header)
                                        ? *given
                                        : header->failureMessage();
        if (!message.empty())
            Dialog::simpleToast(message);
    }
    ForumListController::networkFailed(header);
}
