// Faces in text: the face table, the conversions, the split into pieces and the layout of a text
// with faces, measured as the bubbles use it.
#include "UI/IM/faces/CreateChatMsgView.h"

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Codes = CreateChatMsgView::Codes;
using Piece = CreateChatMsgView::Piece;

// Expected positions are built from measured widths, so they hold for whatever font the platform
// supplies. The size must match the layout under test: the chat's by default, the forum's passed
// in.
double charWidth(const std::string& c, double size = CreateChatMsgView::kChatFontSize) {
    return platform::Font::systemFont(size).sizeOfText(c, 200).width;
}

std::vector<Piece> split(const std::string& text, Codes codes) {
    std::vector<Piece> pieces;
    if (codes == Codes::Chat)
        CreateChatMsgView::getImageRange(text, pieces);
    else
        CreateChatMsgView::forumGetImageRange(text, pieces);
    return pieces;
}

// A face of -1 marks a piece as plain text.
Piece text(const std::string& t) {
    return {.face = -1, .text = t};
}

// A face piece keeps its code as its text, so the pieces of a split, joined in order, give the
// input back.
Piece face(int index, Codes codes = Codes::Chat) {
    return {.face = index, .text = CreateChatMsgView::faceCode(index, codes)};
}

} // namespace

TEST(FaceTextTest, TableNamesCodesAndPictures) {
    const auto& names = CreateChatMsgView::faceNames();
    EXPECT_EQ(names[0], "/呲牙 ");
    EXPECT_EQ(names[23], "/微笑 ");
    EXPECT_EQ(names[100], "/帅 ");
    EXPECT_EQ(CreateChatMsgView::faceCode(23), "<img src='023'>");
    EXPECT_EQ(CreateChatMsgView::faceCode(7, Codes::Forum), "[007]");
    EXPECT_EQ(CreateChatMsgView::faceImageName(100), "100.gif");
    // The closing space belongs to the name and goes with it: "ab/微笑 cd" becomes the code directly
    // followed by "cd". The way back, faceNamesOf, puts the space in again.
    EXPECT_EQ(CreateChatMsgView::stringToFaceGif("ab/微笑 cd/微笑 "),
              "ab<img src='023'>cd<img src='023'>");
    EXPECT_EQ(CreateChatMsgView::forumStringToFaceGif("好/OK "), "好[060]");
    // A name without its closing space is no face
    EXPECT_EQ(CreateChatMsgView::stringToFaceGif("/微笑"), "/微笑");
    EXPECT_EQ(CreateChatMsgView::faceNamesOf("好<img src='060'>了"), "好/OK 了");
}

// Whatever is not exactly a code of the table stays text, and neighbouring text stays in one
// piece: "[abc]x[12]" gives a single piece, not three. The table ends at 100, so 101 is text
// although its form is right.
TEST(FaceTextTest, OnlyExactCodesOfTheTableAreFaces) {
    struct Case {
        const char* name;
        std::string text;
        Codes codes;
        std::vector<Piece> pieces;
    };
    const std::vector<Case> cases = {
        {.name = "text, face, text",
         .text = "a<img src='023'>b",
         .codes = Codes::Chat,
         .pieces = {text("a"), face(23), text("b")}},
        {.name = "two faces in a row",
         .text = "<img src='000'><img src='100'>",
         .codes = Codes::Chat,
         .pieces = {face(0), face(100)}},
        {.name = "a '>' before the code",
         .text = "1>0<img src='005'>",
         .codes = Codes::Chat,
         .pieces = {text("1>0"), face(5)}},
        {.name = "beyond the table",
         .text = "<img src='101'>",
         .codes = Codes::Chat,
         .pieces = {text("<img src='101'>")}},
        {.name = "a short code",
         .text = "<img src=x>ok",
         .codes = Codes::Chat,
         .pieces = {text("<img src=x>ok")}},
        {.name = "an open code",
         .text = "<img src='02",
         .codes = Codes::Chat,
         .pieces = {text("<img src='02")}},
        {.name = "forum face",
         .text = "好[023]",
         .codes = Codes::Forum,
         .pieces = {text("好"), face(23, Codes::Forum)}},
        {.name = "forum words in brackets",
         .text = "[abc]x[12]",
         .codes = Codes::Forum,
         .pieces = {text("[abc]x[12]")}},
        {.name = "empty", .text = "", .codes = Codes::Chat, .pieces = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(split(c.text, c.codes), c.pieces);
    }
}

// The expected sizes follow one pattern: the widest line plus 30, and 30 high for the first line
// plus 23 for a second, which makes 53. Neither side goes below 30, so an empty text still
// measures 30 by 30.
TEST(FaceTextTest, LayoutWidthsAndHeights) {
    const double a = charWidth("a");
    const double b = charWidth("b");
    const double colon = charWidth(":");
    struct Case {
        const char* name;
        std::string text;
        double width;
        double height;
        std::size_t glyphs;
    };
    // A colon ends its line but is still drawn, hence three glyphs for "a:b"; a return ends the
    // line and leaves no glyph, hence two for "a\rb". Faces are 23 wide: the ninth starts at 184
    // and stays, the tenth would start at 207 and wraps. A wrapped text measures 200 + 30 = 230,
    // not 9 * 23 + 30 = 237.
    const std::vector<Case> cases = {
        {.name = "empty", .text = "", .width = 30, .height = 30, .glyphs = 0},
        {.name = "two letters and a face",
         .text = "ab<img src='023'>",
         .width = std::max(30.0, a + b + 23 + 30),
         .height = 30,
         .glyphs = 3},
        {.name = "a colon ends the line",
         .text = "a:b",
         .width = std::max({30.0, a + colon + 30}),
         .height = 53,
         .glyphs = 3},
        {.name = "a lone return keeps the next character",
         .text = "a\rb",
         .width = std::max({30.0, a + 30, b + 30}),
         .height = 53,
         .glyphs = 2},
        {.name = "return and line feed end one line",
         .text = "a\r\nb",
         .width = std::max({30.0, a + 30, b + 30}),
         .height = 53,
         .glyphs = 2},
        {.name = "eleven faces wrap",
         .text = std::string(),
         .width = 230,
         .height = 53,
         .glyphs = 11},
    };
    // Taken by copy, because the table is const and the eleven-face case gets its text only here,
    // from the codes of faces 0 to 10.
    for (auto c : cases) {
        if (c.glyphs == 11)
            for (int i = 0; i < 11; ++i)
                c.text += CreateChatMsgView::faceCode(i);
        SCOPED_TRACE(c.name);
        const auto layout = CreateChatMsgView::layoutText(c.text, Codes::Chat);
        EXPECT_DOUBLE_EQ(layout.size.width, c.width);
        EXPECT_DOUBLE_EQ(layout.size.height, c.height);
        EXPECT_EQ(layout.glyphs.size(), c.glyphs);
        // cellHeight takes the bare text and must agree with the chat layout, or a row and its
        // bubble would differ in height.
        EXPECT_DOUBLE_EQ(CreateChatMsgView::cellHeight(c.text), c.height);
    }
}

TEST(FaceTextTest, PlacesCharactersAndFacesOnTheirLines) {
    // "ab" and a face on one line: labels 2 points in and 1 down, the face at the pen
    const auto line = CreateChatMsgView::layoutText("ab<img src='023'>", Codes::Chat);
    ASSERT_EQ(line.glyphs.size(), 3u);
    EXPECT_EQ(line.glyphs[0].character, "a");
    EXPECT_DOUBLE_EQ(line.glyphs[0].frame.x, 2);
    EXPECT_DOUBLE_EQ(line.glyphs[0].frame.y, 1);
    EXPECT_DOUBLE_EQ(line.glyphs[1].frame.x, 2 + charWidth("a"));
    EXPECT_EQ(line.glyphs[2].face, 23);
    // Unlike a label, a face gets no inset: it starts exactly where the two letters end, at the
    // top of the line.
    EXPECT_EQ(line.glyphs[2].frame, (platform::Rect{charWidth("a") + charWidth("b"), 0, 23, 23}));

    // A long text without faces: the first character that would start at 200 or more goes to
    // the next line, at its start, and the text takes the full width
    const std::string longText(40, 'm');
    const auto wrapped = CreateChatMsgView::layoutText(longText, Codes::Chat);
    const double m = charWidth("m");
    // Character k starts at k * m, so the first one to wrap is the smallest k with k * m >= 200.
    // Were m 15 wide, ceil(13.3) = 14: character 13 starts at 195 and stays, character 14 would
    // start at 210 and wraps.
    const auto perLine = static_cast<std::size_t>(std::ceil(200 / m));
    // Makes sure the text really reaches a second line before glyphs[perLine] is read.
    ASSERT_GT(wrapped.glyphs.size(), perLine);
    EXPECT_DOUBLE_EQ(wrapped.glyphs[perLine].frame.x, 2);
    // The second line starts at 23, and a label sits 1 below the top of its line.
    EXPECT_DOUBLE_EQ(wrapped.glyphs[perLine].frame.y, 24);
    EXPECT_DOUBLE_EQ(wrapped.glyphs[perLine - 1].frame.y, 1);
    EXPECT_DOUBLE_EQ(wrapped.size.width, 230);

    // An emoji with its skin tone, and a letter with its accent, are one character each
    const std::string thumbsUp = "\U0001F44D\U0001F3FD";
    const auto emoji = CreateChatMsgView::layoutText("a" + thumbsUp + "e\u0301", Codes::Chat);
    // Split by code point, the text would give five glyphs: the letter a, the thumb, its skin
    // tone, the letter e and the accent.
    ASSERT_EQ(emoji.glyphs.size(), 3u);
    EXPECT_EQ(emoji.glyphs[1].character, thumbsUp);
    EXPECT_EQ(emoji.glyphs[2].character, "e\u0301");
    EXPECT_DOUBLE_EQ(emoji.glyphs[2].frame.x, 2 + charWidth("a") + charWidth(thumbsUp));

    // The forum's smaller font; its codes in brackets
    const auto forum = CreateChatMsgView::layoutText("a[001]", Codes::Forum);
    ASSERT_EQ(forum.glyphs.size(), 2u);
    // The face's position shows which font measured the "a" before it: with the chat's size it
    // would be off.
    EXPECT_DOUBLE_EQ(forum.glyphs[1].frame.x, charWidth("a", CreateChatMsgView::kForumFontSize));
    EXPECT_EQ(forum.glyphs[1].face, 1);
}

TEST(FaceTextTest, PopViewShowsTheTextAndAPicturePerFace) {
    auto view = CreateChatMsgView::createPopView("好<img src='023'>的");
    const auto layout =
        CreateChatMsgView::layoutText("好<img src='023'>的", CreateChatMsgView::Codes::Chat);
    EXPECT_EQ(view->frame(), (platform::Rect{15, 1, layout.size.width, layout.size.height}));
    EXPECT_EQ(view->displayedText(), "好的");
    // Only the face becomes a subview. The two characters have glyphs in the layout too, but the
    // view itself shows them, as displayedText tells.
    ASSERT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(view->subviews()[0]->className(), "ImageView");
    // Glyph 0 is the character before the face, so the face is glyph 1.
    EXPECT_EQ(view->subviews()[0]->frame(), layout.glyphs[1].frame);
}
