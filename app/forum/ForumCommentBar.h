#pragma once

#include <functional>
#include <memory>
#include <string>

class EmojiBoard;
class UIPlaceHolderTextView;

namespace platform {
class Button;
class Image;
class View;
} // namespace platform

// The comment bar under a topic or a comment: a text view with faces from the face board, one
// optional picture, and a send button. Faces are typed as their names and sent as forum codes.
class ForumCommentBar final {
public:
    static constexpr double kBarHeight = 44;

    struct Actions {
        std::function<void()> send;
        std::function<void()> pickPicture;
    };

    ForumCommentBar(platform::View& host, Actions actions);

    const std::string& text() const;
    // The chosen picture's bytes; empty without one.
    const std::string& picture() const { return m_picture; }
    void setPicture(const platform::Image& image, std::string bytes);
    // On sending: editing ends and the system keyboard comes back.
    void endComposing();
    // Once the comment is taken: no text, no picture.
    void clear();
    // Switches between the face board and the system keyboard.
    void faceBoardClick();
    bool showsFaces() const { return m_showsFaces; }
    // Places the bar (and the board under it) at the bottom of the host.
    void place();

private:
    platform::View& m_host;
    Actions m_actions;
    std::shared_ptr<platform::View> m_toolBar;
    std::shared_ptr<UIPlaceHolderTextView> m_textView;
    std::shared_ptr<platform::Button> m_keyboardButton;
    std::shared_ptr<platform::Button> m_picButton;
    std::shared_ptr<platform::Button> m_sendButton;
    std::shared_ptr<EmojiBoard> m_faceBoard;
    std::string m_picture;
    bool m_showsFaces = false;
};
