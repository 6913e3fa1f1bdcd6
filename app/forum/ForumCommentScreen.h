#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/forum/ForumCommentBar.h"
#include "app/forum/ForumListController.h"
#include "app/forum/ForumPicturePicker.h"

#include <memory>
#include <optional>
#include <string>

// The base of the screens with a comment bar under their list: the topic with its comments and
// a comment with its replies. Sending checks the text and the signed-in user and posts the text
// with its faces as forum codes, and the picture when one was chosen.
class ForumCommentScreen : public ForumListController, public SignedInScreen {
public:
    ForumCommentScreen();
    ~ForumCommentScreen() override;

    // The send button.
    void faceBoardHide();
    ForumCommentBar* commentBar() const { return m_bar.get(); }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    // What a comment goes with: the topic, its club and the comment it replies to ("" for none).
    struct CommentTarget {
        std::string tid;
        std::string fid;
        std::string ppid;
    };

    void viewDidLoad() override;
    platform::Rect tableFrame() override;
    bool refreshesOnAppear() const override { return false; }
    // None while there is nothing to comment on.
    virtual std::optional<CommentTarget> commentTarget() const = 0;

private:
    std::unique_ptr<ForumCommentBar> m_bar;
    ForumPicturePicker m_picker;
    CurrentRequest m_comment; // whose reply clears or keeps the bar
};
