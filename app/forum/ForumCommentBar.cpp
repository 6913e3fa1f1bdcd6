/*
 * Builds the comment bar and the face board at the bottom of a host view and switches between
 * board and keyboard. The constructor connects the buttons to the given actions and the board's
 * choices to the text view, and place() derives all positions from m_showsFaces. The bar sends
 * nothing itself: its owner reads text() and picture() when the send action runs, and calls
 * clear() once the comment is taken. The host is held by reference and must outlive the bar.
 */
#include "app/forum/ForumCommentBar.h"

#include "PXLibrary/UIPlaceHolderTextView.h"
#include "UI/IM/faces/EmojiBoard.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Button> barButton(const Rect& frame, const char* name) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    return button;
}

} // namespace

ForumCommentBar::ForumCommentBar(platform::View& host, Actions actions)
    : m_host(host), m_actions(std::move(actions)) {
    // The position is provisional, as place() moves the bar to the bottom at the end of the
    // constructor.
    m_toolBar = std::make_shared<platform::View>(Rect{0, 0, host.bounds().width, kBarHeight});
    m_toolBar->setName("toolBar");
    m_toolBar->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleTopMargin);
    m_toolBar->setBackgroundColor(platform::Color::fromRGB(240, 240, 240));
    host.addSubview(m_toolBar);

    m_keyboardButton = barButton({4, 7, 30, 30}, "keyboardButton");
    m_keyboardButton->setImage(platform::Image::named("biaoqing"));
    m_keyboardButton->addAction(platform::ControlEvent::TouchUpInside,
                                [this] { faceBoardClick(); });
    m_toolBar->addSubview(m_keyboardButton);
    m_picButton = barButton({36, 7, 30, 30}, "picButton");
    m_picButton->setImage(platform::Image::named("add"));
    m_picButton->addAction(platform::ControlEvent::TouchUpInside, [this] {
        // An action may be left out, and calling an empty std::function would throw.
        if (m_actions.pickPicture)
            m_actions.pickPicture();
    });
    m_toolBar->addSubview(m_picButton);

    m_textView = std::make_shared<UIPlaceHolderTextView>(Rect{70, 6, 190, 32});
    m_textView->setName("textView");
    m_textView->setPlaceholder("我也说一句...");
    m_textView->setFont(platform::Font::systemFont(14));
    m_textView->setCornerRadius(6);
    m_textView->setClipsToBounds(true);
    m_textView->setBorder(0.5, platform::Color::lightGrayColor());
    m_toolBar->addSubview(m_textView);

    m_sendButton = barButton({266, 7, 48, 30}, "sendButton");
    m_sendButton->setTitle("发送");
    m_sendButton->setBackgroundColor(platform::Color::fromRGB(40, 120, 220));
    m_sendButton->setCornerRadius(6);
    m_sendButton->setClipsToBounds(true);
    m_sendButton->addAction(platform::ControlEvent::TouchUpInside, [this] {
        if (m_actions.send)
            m_actions.send();
    });
    m_toolBar->addSubview(m_sendButton);
    // Faces carry forum codes; the board's page control stays hidden.
    m_faceBoard = std::make_shared<EmojiBoard>(
        host.bounds().width,
        EmojiBoard::Setup{.codes = CreateChatMsgView::Codes::Forum, .showsPageControl = false},
        [this](const std::string& faceName) {
            // The range starts after the last character and has length 0, so the name is appended
            // and replaces nothing: with 5 characters typed it is {5, 0}. The cursor position
            // plays no part.
            m_textView->typeText({platform::characterCount(m_textView->text()), 0}, faceName);
        });
    host.addSubview(m_faceBoard);
    // Has to come last, since it sets the frames of both the bar and the board.
    place();
}

const std::string& ForumCommentBar::text() const {
    return m_textView->text();
}

void ForumCommentBar::setPicture(const platform::Image& image, std::string bytes) {
    // The bytes decide, not the image: with empty bytes the button returns to its "add" icon
    // whatever image is passed. The test below reads m_picture because bytes has been moved from.
    m_picture = std::move(bytes);
    // The chosen picture shows on its button.
    m_picButton->setImage(m_picture.empty() ? platform::Image::named("add") : image);
}

void ForumCommentBar::endComposing() {
    platform::TextInput::endEditing(m_host, true);
    // With the board open, this switch hides it and makes the text view first responder again, so
    // the system keyboard follows. With the board closed, editing just ends.
    if (m_showsFaces)
        faceBoardClick();
}

void ForumCommentBar::clear() {
    m_textView->setText("");
    // A text set in code tells no one by itself: the placeholder comes back on the notice.
    platform::NotificationCenter::defaultCenter().post(
        platform::TextView::textDidChangeNotification,
        static_cast<platform::TextView*>(m_textView.get()));
    // Empty bytes drop the picture and restore the button's icon.
    setPicture(platform::Image(), {});
}

void ForumCommentBar::faceBoardClick() {
    // Flipped first, because both the icon and place() depend on the new value.
    m_showsFaces = !m_showsFaces;
    m_keyboardButton->setImage(
        platform::Image::named(m_showsFaces ? "keyBoard_icon@2x" : "biaoqing"));
    place();
    m_textView->becomeFirstResponder();
}

void ForumCommentBar::place() {
    const auto bounds = m_host.bounds();
    const double board = m_showsFaces ? EmojiBoard::kHeight : 0;
    // In a host 480 high the bar sits at 480 - 44 = 436, and with the faces shown it moves up by
    // the board's height.
    const double barY = bounds.height - kBarHeight - board;
    m_toolBar->setFrame({0, barY, bounds.width, kBarHeight});
    // The board always starts where the bar ends, so while hidden it lies just below the host's
    // bottom edge. It keeps its own width.
    m_faceBoard->setFrame({0, barY + kBarHeight, m_faceBoard->frame().width, EmojiBoard::kHeight});
    m_faceBoard->setHidden(!m_showsFaces);
}
