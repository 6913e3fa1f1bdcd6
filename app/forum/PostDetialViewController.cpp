/*
 * Shows one topic with its comments: the detail reply becomes the table header, and the pages of
 * comments become the rows. The topic from the list has to be set before the view loads, since the
 * detail request and the page requests take their tid from it. Buttons in a row lead to the reply
 * screen or to a deletion that is confirmed first. Rows, heights and floor numbers all come from
 * one vector, which both paging and deletion change.
 */
#include "app/forum/PostDetialViewController.h"

#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/forum/CommentCell.h"
#include "app/forum/ForumFormat.h"
#include "app/forum/ForumHead.h"
#include "app/forum/ForumUser.h"
#include "app/forum/ReplyViewController.h"
#include "app/model/AttachmentDto.h"
#include "app/model/Post.h"
#include "app/model/PostComment.h"
#include "app/model/PostDetial.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/ClickImage.h"
#include "app/ui/Dialog.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>

using platform::Rect;

void PostDetialViewController::viewDidLoad() {
    ForumCommentScreen::viewDidLoad();
    // With no topic there is no tid to ask for, so no detail request goes out.
    if (!m_post)
        return;
    setTitle(m_post->subject());
    // The reply comes back through otherFinished, which stores the detail and then builds the
    // header from it.
    gNetworkManager().getPostDetial(m_post->tid(), this);
}

// Builds the head from top to bottom, placing each piece by the lower edge of the one before.
// Needs m_postDetial to be set, which otherFinished does just before the call.
void PostDetialViewController::loadHeaderView() {
    const auto& detail = *m_postDetial;
    ForumHead head(tableView()->bounds().width, detail.pic(), detail.nickName() + "[楼主]",
                   ForumFormat::date(detail.createTime()));
    auto talk = std::make_shared<platform::ImageView>(Rect{142, 36, 16, 16});
    talk->setImage(platform::Image::named("talk@2x"));
    head.view()->addSubview(talk);
    auto replies = std::make_shared<platform::Label>(Rect{161, 36, 20, 16});
    replies->setName("headReplies");
    replies->setFont(platform::Font::systemFont(12));
    replies->setTextColor(ForumHead::grey());
    replies->setText(detail.replies());
    head.view()->addSubview(replies);
    const auto title = head.addText("headTitle", detail.subject(), {10, 65}, 300, 14, true);
    const auto text =
        head.addText("headContent", detail.content(), {10, title->frame().maxY()}, 300, 13, false);
    // Carries the lower edge down the head: for text that ends at 140 the picture spans 150 to
    // 230, the line sits at 240 and bottom becomes 241.
    double bottom = text->frame().maxY();
    const auto& attachment = detail.postAttachmentDto();
    // A missing attachment and one with an empty path both take the branch without a picture.
    if (attachment && !attachment->attachment().empty()) {
        auto picture = std::make_shared<ClickImage>(Rect{10, bottom + 10, 80, 80});
        picture->setName("headPicture");
        picture->canClickIt(true);
        ForumFormat::fetchPicture(picture, attachment->attachment(), {80, 80},
                                  platform::Image::named("image_loading@2x"));
        head.view()->addSubview(picture);
        const double lineY = picture->frame().maxY() + 10;
        head.addLine({12, lineY, head.view()->bounds().width - 12, 1});
        bottom = lineY + 1;
    } else {
        // Drawn over the last point of the text, so the head does not grow: text that ends at 140
        // puts the line at 139 and bottom stays 140.
        head.addLine({12, bottom - 1, head.view()->bounds().width - 12, 1});
    }
    // Handed over last, because finish needs the final lower edge of the content.
    tableView()->setTableHeaderView(head.finish(bottom));
}

std::shared_ptr<NetworkHeader> PostDetialViewController::requestPage(const std::string& page,
                                                                     const std::string& more) {
    // Null tells the caller that no request was sent.
    if (!m_post)
        return nullptr;
    return gNetworkManager().getPostComment(m_post->tid(), page, kPageSize, more, this);
}

void PostDetialViewController::pageArrived(const std::shared_ptr<NetworkHeader>& header,
                                           bool more) {
    takeRows(m_tableData, *header, more);
}

void PostDetialViewController::otherFinished(const std::shared_ptr<NetworkHeader>& header) {
    switch (reqTypeOf(*header)) {
    case ReqType::PostDetail:
        // A reply without a list, with an empty one or with a null first entry leaves the screen
        // as it was, and commentTarget goes on using m_post.
        if (const auto* list = header->dataList<PostDetial>();
            list && !list->empty() && list->front()) {
            m_postDetial = list->front();
            // Has to follow the assignment, as the header is built from m_postDetial.
            loadHeaderView();
            refreshTable();
        }
        break;
    case ReqType::AddPostComment:
        // The returned comments are not put into m_tableData here; a list with entries only serves
        // as the sign to refresh.
        if (const auto* list = header->dataList<PostComment>(); list && !list->empty())
            refreshTable();
        break;
    case ReqType::DeleteComment: {
        // The reply is matched to its deletion by the identity of the request object. An expired
        // entry locks to null, which cannot equal the header already dereferenced above.
        const auto pending =
            std::find_if(m_pendingDeletes.begin(), m_pendingDeletes.end(),
                         [&](const PendingDelete& p) { return p.request.lock() == header; });
        if (pending == m_pendingDeletes.end())
            break;
        // Copied before the erase, which destroys the entry that pending points to.
        const std::string pid = pending->pid;
        m_pendingDeletes.erase(pending);
        // Removes by pid and not by row number, since paging or another deletion may have moved
        // the rows while the request was under way. Null entries are kept.
        std::erase_if(m_tableData, [&](const std::shared_ptr<PostComment>& comment) {
            return comment && comment->pid() == pid;
        });
        Dialog::simpleToast("删除成功");
        break;
    }
    default:
        break;
    }
}

// The empty ppid marks a comment on the topic itself; ReplyViewController fills it with the pid of
// the comment being answered.
std::optional<ForumCommentScreen::CommentTarget> PostDetialViewController::commentTarget() const {
    // Before the detail has come the topic of the list names the same topic.
    if (m_postDetial)
        return CommentTarget{.tid = m_postDetial->tid(), .fid = m_postDetial->fid(), .ppid = ""};
    if (m_post)
        return CommentTarget{.tid = m_post->tid(), .fid = m_post->fid(), .ppid = ""};
    return std::nullopt;
}

void PostDetialViewController::doReply(const std::shared_ptr<PostComment>& comment) {
    if (!comment)
        return;
    auto replies = std::make_shared<ReplyViewController>();
    // Must come before the push: the reply screen builds its head in viewDidLoad and stops there
    // when it has no comment.
    replies->setSuperComment(comment);
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::move(replies), true);
}

void PostDetialViewController::deleteComment(const std::shared_ptr<PostComment>& comment) {
    if (!comment)
        return;
    auto alert = std::make_shared<platform::AlertView>("确定删除此评论吗？", "", nullptr, "确定",
                                                       std::vector<std::string>{"取消"});
    // The handler runs only if the screen still exists when a button is tapped. The captured
    // shared pointer keeps the comment alive even if the rows are reloaded behind the alert.
    alert->setClickHandler(
        platform::whileAlive(this, [comment](PostDetialViewController& screen, int index) {
            // The first button, 确定, has index 0; 取消 does nothing further.
            if (index == 0)
                screen.sendDelete(comment);
        }));
    alert->show();
}

void PostDetialViewController::sendDelete(const std::shared_ptr<PostComment>& comment) {
    // Checked after the confirmation, so the question is also put to someone who is not signed in.
    if (!ForumUser::signedIn(*this))
        return;
    auto request = gNetworkManager().deleteComment(comment->tid(), comment->fid(), comment->pid(),
                                                   comment->authorid(), this);
    // Only a request that was really created is recorded. The pid is copied, so the reply can be
    // handled without the comment object.
    if (request)
        m_pendingDeletes.push_back({.request = request, .pid = comment->pid()});
}

int PostDetialViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
PostDetialViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath indexPath) {
    // Gives null both when no cell is waiting for reuse and when the cell is of another type;
    // either way a new one is made.
    auto cell = std::dynamic_pointer_cast<CommentCell>(
        tableView.dequeueReusableCellWithIdentifier(CommentCell::kReuseIdentifier));
    // The actions are attached once, when the cell is created. Attaching them at each display
    // would make one tap on a reused cell fire several times.
    if (!cell) {
        cell = std::make_shared<CommentCell>();
        // The buttons act on the comment their cell shows when tapped.
        std::weak_ptr<CommentCell> weakCell = cell;
        // The cell owns the button and the button owns this handler, so a shared pointer here
        // would form a cycle and the cell would never be freed.
        cell->commentBtn()->addAction(platform::ControlEvent::TouchUpInside, [this, weakCell] {
            if (const auto shown = weakCell.lock())
                doReply(shown->comment());
        });
        cell->deleteBtn()->addAction(platform::ControlEvent::TouchUpInside, [this, weakCell] {
            if (const auto shown = weakCell.lock())
                deleteComment(shown->comment());
        });
    }
    const auto row = rowIndex(indexPath);
    // A row beyond the data or a null entry gives back the cell unfilled instead of reading past
    // the vector.
    if (row >= m_tableData.size() || !m_tableData[row])
        return cell;
    const auto user = gSetting().loginUser();
    cell->configerCellWithComment(m_tableData[row], user ? user->account() : std::string());
    // The floor is the position plus one: row 0 shows "1楼". After floor 3 is deleted, the former
    // floor 4 is numbered 3 when it is next shown.
    cell->timeL()->setText(std::to_string(row + 1) + "楼 " +
                           ForumFormat::date(m_tableData[row]->dateline()));
    return cell;
}

double PostDetialViewController::heightForRowAtIndexPath(platform::TableView&,
                                                         platform::IndexPath indexPath) {
    const auto row = rowIndex(indexPath);
    // Uses the same test as cellForRowAtIndexPath, so a row without a comment still gets a height,
    // 77.
    return row < m_tableData.size() && m_tableData[row]
               ? CommentCell::getCellHeight(*m_tableData[row])
               : 77;
}

void PostDetialViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                       platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = rowIndex(indexPath);
    // Selecting a row opens the reply screen only when the comment already has replies; the
    // comment button of the cell opens it in either case.
    if (row < m_tableData.size() && m_tableData[row] && CommentCell::hasReplies(*m_tableData[row]))
        doReply(m_tableData[row]);
}
