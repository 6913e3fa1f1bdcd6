#pragma once

#include "platform/ui/Geometry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class View;
} // namespace platform

// The face table and texts with faces: a face is typed as its name ("/微笑 "), sent and stored
// as its chat code ("<img src='023'>") or, in the forum, its forum code ("[023]"), and laid out
// as a small animated picture among one label per character.
class CreateChatMsgView final {
public:
    CreateChatMsgView() = delete;

    static constexpr int kFaceCount = 101;
    static constexpr double kFaceSide = 23;
    static constexpr double kChatFontSize = 16;
    static constexpr double kForumFontSize = 13;

    // How faces are written in a text.
    enum class Codes { Chat, Forum };

    // One piece of a split text: a face (its index) or plain text.
    struct Piece {
        int face = -1; // -1: text
        std::string text;
        bool operator==(const Piece&) const = default;
    };

    // One placed face or character of a laid-out text, in the text view's coordinates.
    struct Glyph {
        platform::Rect frame;
        int face = -1; // -1: the character
        std::string character;
    };
    struct Layout {
        std::vector<Glyph> glyphs;
        platform::Size size;
    };

    static const std::array<std::string, kFaceCount>& faceNames();
    static std::string faceCode(int index, Codes codes = Codes::Chat);
    // "023.gif"
    static std::string faceImageName(int index);

    // Every face name replaced by its code, faces in index order.
    static std::string stringToFaceGif(const std::string& text);
    static std::string forumStringToFaceGif(const std::string& text);
    static std::string faceGifToString(const std::string& text) { return text; }
    // Every chat code turned back into its face name, for a one-line preview.
    static std::string faceNamesOf(const std::string& text);

    // Splits a text into faces and text. Only an exact code of a face 000 to 100 is a face;
    // anything else ("[abc]", "<img src=x>") stays text.
    static void getImageRange(const std::string& text, std::vector<Piece>& pieces);
    static void forumGetImageRange(const std::string& text, std::vector<Piece>& pieces);

    static Layout layoutText(const std::string& text, Codes codes);
    // The view of a laid-out text at (15, 1): its characters where the layout put them, and
    // animated faces; it shows the text without its faces.
    static std::shared_ptr<platform::View> createPopView(const std::string& text);
    static std::shared_ptr<platform::View> forumCreatePopView(const std::string& text);
    static double cellHeight(const std::string& text);

private:
    static constexpr std::size_t kKeptLayouts = 512;

    static void split(const std::string& text, Codes codes, std::vector<Piece>& pieces);
    // The layout of a text, kept for the next ask of the same text.
    static std::shared_ptr<const Layout> laidOut(const std::string& text, Codes codes);
    static Layout layOut(const std::string& text, Codes codes);
    static std::shared_ptr<platform::View> popView(const std::string& text, Codes codes);
};
