/*
 * Declares the topic screen on top of the shared comment screen. The base class reaches paging,
 * replies and the target of a new comment through the protected overrides, while the table reads
 * its rows through the public ones. The detail is null until its reply has come, so users of the
 * accessor have to test it.
 */
#pragma once

#include "app/forum/ForumCommentScreen.h"

#include <vector>

class Post;
class PostComment;
class PostDetial;

// A topic: its head, its comments numbered by floor page by page, and the comment bar.
class PostDetialViewController final : public ForumCommentScreen {
public:
    // Call this before the view loads; a topic set later does not start the detail request.
    void setPost(std::shared_ptr<Post> post) { m_post = std::move(post); }
    const std::shared_ptr<PostDetial>& postDetial() const { return m_postDetial; }
    const std::vector<std::shared_ptr<PostComment>>& tableData() const { return m_tableData; }

    void doReply(const std::shared_ptr<PostComment>& comment);
    // Asks, then deletes the comment.
    void deleteComment(const std::shared_ptr<PostComment>& comment);

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    std::shared_ptr<NetworkHeader> requestPage(const std::string& page,
                                               const std::string& more) override;
    void pageArrived(const std::shared_ptr<NetworkHeader>& header, bool more) override;
    void otherFinished(const std::shared_ptr<NetworkHeader>& header) override;
    std::optional<CommentTarget> commentTarget() const override;

private:
    // A deletion sent and the id of the comment it deletes.
    struct PendingDelete {
        // Weak, so that the entry does not keep a finished request alive.
        std::weak_ptr<NetworkHeader> request;
        // The comment may have left m_tableData by the time the reply comes, so its id is kept
        // here.
        std::string pid;
    };

    void loadHeaderView();
    void sendDelete(const std::shared_ptr<PostComment>& comment);

    // The topic as the list knew it; it supplies tid and fid until m_postDetial is there.
    std::shared_ptr<Post> m_post;
    std::shared_ptr<PostDetial> m_postDetial;
    // Position plus one is the floor number. Entries may be null, so readers test them.
    std::vector<std::shared_ptr<PostComment>> m_tableData;
    // An entry is added for each deletion sent and removed when its reply is matched.
    std::vector<PendingDelete> m_pendingDeletes;
};
