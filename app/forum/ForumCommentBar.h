#pragma once

#include "UI/IM/FacialView.h"

#include <functional>
#include <memory>
#include <string>

class UIPlaceHolderTextView;

namespace platform {
class Button;
class PageControl;
class ScrollView;
class View;
} // namespace platform

// The comment bar under a topic or a comment: a text view with faces from the face board, one
// optional picture, and a send button. Faces are typed as their names and sent as forum codes.
class ForumCommentBar final : public FacialViewDelegate {
public:
    static constexpr double kBarHeight = 44;
    static constexpr double kFaceBoardHeight = 216;
    static constexpr int kFacePages = 3;

    struct Actions {
        std::function<void()> send;
        std::function<void()> pickPicture;
    };

    ForumCommentBar(platform::View& host, Actions actions);

    const std::string& text() const;
    // The chosen picture's bytes; empty without one.
    const std::string& picture() const { return m_picture; }
    void setPicture(const platform::Image& image, std::string bytes);
    // After sending: no text, no picture, the system keyboard.
    void clear();
    // Switches between the face board and the system keyboard.
    void faceBoardClick();
    bool showsFaces() const { return m_showsFaces; }
    // Places the bar (and the board under it) at the bottom of the host.
    void place();

    void selectedFacialView(const std::pair<std::string, platform::Image>& entry, int tag) override;

private:
    void buildFaceBoard();

    platform::View& m_host;
    Actions m_actions;
    std::shared_ptr<platform::View> m_toolBar;
    std::shared_ptr<UIPlaceHolderTextView> m_textView;
    std::shared_ptr<platform::Button> m_keyboardButton;
    std::shared_ptr<platform::Button> m_picButton;
    std::shared_ptr<platform::Button> m_sendButton;
    std::shared_ptr<platform::ScrollView> m_faceBoard;
    std::shared_ptr<platform::PageControl> m_pageControl;
    std::string m_picture;
    bool m_showsFaces = false;
};
