/*
 * Shows one comment as the table header and its replies as rows, asked for page by page with the
 * pid of that comment. The comment has to be set before the view loads, since the head, the page
 * requests and the target of a new reply all come from it. Sending a reply brings back a list that
 * takes the place of the rows.
 */
#include "app/forum/ReplyViewController.h"

#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/forum/ForumFormat.h"
#include "app/forum/ForumHead.h"
#include "app/forum/ReplyCell.h"
#include "app/model/PostComment.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Label.h"

void ReplyViewController::viewDidLoad() {
    ForumCommentScreen::viewDidLoad();
    setTitle("发表回复");
    if (!m_superComment)
        return;
    // The comment was handed over complete, so the head is built without waiting for a request.
    loadHeaderView();
    refreshTable();
}

void ReplyViewController::loadHeaderView() {
    const auto& comment = *m_superComment;
    ForumHead head(tableView()->bounds().width, comment.pic(), comment.nickName(),
                   ForumFormat::date(comment.dateline()));
    const auto text =
        head.addText("headContent", comment.originalMessage(), {68, 55}, 240, 13, false);
    // Lies on the last point of the text: a text 40 high that starts at 55 ends at 95, so the line
    // is at 94 and the head closes at 95.
    head.addLine({68, text->frame().maxY() - 1, head.view()->bounds().width - 12, 1});
    tableView()->setTableHeaderView(head.finish(text->frame().maxY()));
}

std::shared_ptr<NetworkHeader> ReplyViewController::requestPage(const std::string& page,
                                                                const std::string& more) {
    // Null tells the caller that nothing was sent.
    if (!m_superComment)
        return nullptr;
    return gNetworkManager().getPostCommentReply(m_superComment->pid(), page, kPageSize, more,
                                                 this);
}

void ReplyViewController::pageArrived(const std::shared_ptr<NetworkHeader>& header, bool more) {
    takeRows(m_tableData, *header, more);
}

void ReplyViewController::otherFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (reqTypeOf(*header) != ReqType::AddPostCommentReply)
        return;
    // The list replaces the rows and is not appended to them. A missing or empty list leaves them
    // unchanged.
    if (const auto* list = header->dataList<PostComment>(); list && !list->empty())
        m_tableData = *list;
}

// Adds a toast with the reply's message for failures such as a page that did not load. A failed
// AddPostCommentReply is left out, or it would be announced twice.
void ReplyViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // The reply sent from the bar is told of by the bar's screen.
    if (header && reqTypeOf(*header) != ReqType::AddPostCommentReply)
        if (const auto& message = header->msg(); !message.empty())
            Dialog::simpleToast(message);
    // Runs for each failure, a null header included, so the base class can do its own handling.
    ForumCommentScreen::networkFailed(header);
}

std::optional<ForumCommentScreen::CommentTarget> ReplyViewController::commentTarget() const {
    if (!m_superComment)
        return std::nullopt;
    // tid and fid keep the new reply in the same topic, while ppid names the comment it answers.
    return CommentTarget{
        .tid = m_superComment->tid(), .fid = m_superComment->fid(), .ppid = m_superComment->pid()};
}

int ReplyViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
ReplyViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                           platform::IndexPath indexPath) {
    auto cell = reusableCell<ReplyCell>(tableView);
    // When there is no record for the row, the cell is returned without being filled.
    if (const auto record = recordAt(m_tableData, indexPath))
        cell->configCellByData(*record);
    return cell;
}

double ReplyViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    // One height suits every row, since the text is limited to two lines.
    return ReplyCell::getCellHeightByData();
}
