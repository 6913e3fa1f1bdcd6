/*
 * Declares the screen for answering one comment. It is built on the shared comment screen like the
 * topic screen, but its subject is handed in and not fetched. The base class uses the protected
 * overrides for paging and for the target of a reply.
 */
#pragma once

#include "app/forum/ForumCommentScreen.h"

#include <vector>

class PostComment;

// "发表回复": a comment as the head and its replies page by page, with the comment bar.
class ReplyViewController final : public ForumCommentScreen {
public:
    // Call this before the screen is pushed; the head is built once, when the view loads.
    void setSuperComment(std::shared_ptr<PostComment> comment) {
        m_superComment = std::move(comment);
    }
    const std::vector<std::shared_ptr<PostComment>>& tableData() const { return m_tableData; }

    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    std::shared_ptr<NetworkHeader> requestPage(const std::string& page,
                                               const std::string& more) override;
    void pageArrived(const std::shared_ptr<NetworkHeader>& header, bool more) override;
    void otherFinished(const std::shared_ptr<NetworkHeader>& header) override;
    std::optional<CommentTarget> commentTarget() const override;

private:
    void loadHeaderView();

    // Shared with the caller and not copied. While it is null there is no head, no page request
    // and no comment target.
    std::shared_ptr<PostComment> m_superComment;
    // Filled by pageArrived and replaced as a whole after a reply has been sent.
    std::vector<std::shared_ptr<PostComment>> m_tableData;
};
