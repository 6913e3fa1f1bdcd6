/*
 * Turns face names in a text into picture codes and back, and lays such texts out as a view. split
 * cuts a text into plain pieces and faces, layOut moves a pen over them and gives every glyph a
 * frame, and FaceTextView draws the result. laidOut keeps recent layouts, and both the row height
 * and the view come from it, so they agree. Chat and forum texts differ in their code markers and
 * font size, so Codes is passed along the whole way.
 */
#include "UI/IM/faces/CreateChatMsgView.h"

#include "platform/Graphemes.h"
#include "platform/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

using platform::Rect;

namespace {

constexpr double kLineStep = 23;
constexpr double kLineEnd = 200; // a face or character starting here goes to the next line
constexpr double kFullWidth = 230;
// The least width and height of a text, and also the room kept to the right of the pen and below
// the top of the last line.
constexpr double kMinSide = 30;

// The markers around a face's three digits.
struct Markers {
    std::string_view open;
    std::string_view close;
};

// A forum code looks like [007], a chat code like <img src='007'>. The views point to literals and
// stay valid.
Markers markersOf(CreateChatMsgView::Codes codes) {
    if (codes == CreateChatMsgView::Codes::Forum)
        return {"[", "]"};
    return {"<img src='", "'>"};
}

// The face index of an exact code at pos, with the code's length; -1 when there is none.
int faceAt(std::string_view text, std::size_t pos, const Markers& m, std::size_t& length) {
    const std::size_t size = m.open.size() + 3 + m.close.size();
    // The length is checked first, so the later substr calls stay inside the text. The caller must
    // pass a pos that is not past the end, or the subtraction would wrap around.
    if (text.size() - pos < size || text.substr(pos, m.open.size()) != m.open ||
        text.substr(pos + m.open.size() + 3, m.close.size()) != m.close)
        return -1;
    int index = 0;
    for (char c : text.substr(pos + m.open.size(), 3)) {
        if (c < '0' || c > '9')
            return -1;
        index = index * 10 + (c - '0');
    }
    // A number without a face is no code, and the text stays as it was typed. length is written
    // only on success.
    if (index >= CreateChatMsgView::kFaceCount)
        return -1;
    length = size;
    return index;
}

// Each face name turned into its code. Names begin with "/", end with their only space and hold
// no other "/", so one scan finds what replacing them one after another would.
std::string faceGifOf(const std::string& text, CreateChatMsgView::Codes codes) {
    // A text without a slash holds no face name, which spares most of the work for ordinary
    // messages.
    if (text.find('/') == std::string::npos)
        return text;
    const auto& names = CreateChatMsgView::faceNames();
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        int found = -1;
        if (text[pos] == '/')
            for (int i = 0; i < CreateChatMsgView::kFaceCount && found < 0; ++i)
                if (text.compare(pos, names[i].size(), names[i]) == 0)
                    found = i;
        if (found < 0) {
            // Copying byte by byte keeps UTF-8 intact, since the slash byte never occurs inside a
            // longer character. A slash that starts no known name is copied as well.
            result.push_back(text[pos++]);
            continue;
        }
        result += CreateChatMsgView::faceCode(found, codes);
        // The name's closing space goes with it: "/OK hi" becomes "[060]hi" in forum codes.
        pos += names[static_cast<std::size_t>(found)].size();
    }
    return result;
}

// The size of one character in the font, measured once per font size and character.
platform::Size characterSize(const platform::Font& font, const std::string& character) {
    static std::map<double, std::map<std::string, platform::Size>> sizes;
    auto& ofFont = sizes[font.pointSize()];
    if (auto it = ofFont.find(character); it != ofFont.end())
        return it->second;
    auto size = font.sizeOfText(character, kLineEnd);
    // Capped before it is stored, so a kept size obeys the limit of 40 too.
    size.height = std::min(size.height, 40.0);
    return ofFont.emplace(character, size).first->second;
}

// The pen of a text being laid out.
struct Pen {
    double x = 0;
    double y = 0;
    // The starting values are also the result for an empty text: a box of 30 by 30.
    double w = kMinSide;
    double h = kMinSide;

    void newLine() {
        y += kLineStep;
        // The height follows the last line: 30 for one line, 53 for two, 76 for three. The width
        // is left alone, so short lines split by hand stay narrow.
        h = y + kMinSide;
        x = 0;
    }
    void wrapIfFull() {
        if (x >= kLineEnd) {
            newLine();
            // Text that had to wrap takes the full width, however far its glyphs really reached.
            w = kFullWidth;
        }
    }
    void widen() {
        // Keeps 30 free to the right of the pen while the width is below 230: a pen at 60 asks for
        // 90.
        if (w < kFullWidth && x + kMinSide > w)
            w = x + kMinSide;
    }
};

} // namespace

// The position in this table is the face's number in codes and picture names, so moving or
// inserting an entry changes what stored messages show.
const std::array<std::string, CreateChatMsgView::kFaceCount>& CreateChatMsgView::faceNames() {
    static const std::array<std::string, kFaceCount> names = {
        "/呲牙 ",   "/调皮 ", "/流汗 ",   "/偷笑 ",   "/再见 ",   "/敲打 ",   "/擦汗 ", "/饥饿 ",
        "/困 ",     "/流泪 ", "/大哭 ",   "/嘘 ",     "/酷 ",     "/抓狂 ",   "/委屈 ", "/咒骂 ",
        "/痛苦 ",   "/抠鼻 ", "/可爱 ",   "/色 ",     "/害羞 ",   "/得意 ",   "/吐 ",   "/微笑 ",
        "/发怒 ",   "/尴尬 ", "/惊恐 ",   "/冷汗 ",   "/鼓掌 ",   "/丑大了 ", "/白眼 ", "/傲慢 ",
        "/难过 ",   "/惊讶 ", "/疑问 ",   "/睡 ",     "/亲亲 ",   "/憨笑 ",   "/闭嘴 ", "/衰 ",
        "/撇嘴 ",   "/阴险 ", "/奋斗 ",   "/发呆 ",   "/右哼哼 ", "/左哼哼 ", "/坏笑 ", "/哈欠 ",
        "/鄙视 ",   "/晕 ",   "/大兵 ",   "/可怜 ",   "/快哭了 ", "/吓 ",     "/握手 ", "/胜利 ",
        "/抱拳 ",   "/拳头 ", "/强 ",     "/弱 ",     "/OK ",     "/勾引 ",   "/差劲 ", "/爱你 ",
        "/NO ",     "/米饭 ", "/咖啡 ",   "/西瓜 ",   "/啤酒 ",   "/蛋糕 ",   "/玫瑰 ", "/凋谢 ",
        "/爱心 ",   "/心碎 ", "/示爱 ",   "/猪头 ",   "/抱抱 ",   "/足球 ",   "/骷髅 ", "/鞭炮 ",
        "/闪电 ",   "/瓢虫 ", "/招财猫 ", "/小朋友 ", "/双喜 ",   "/太阳 ",   "/礼物 ", "/月亮 ",
        "/人民币 ", "/刀 ",   "/菜刀 ",   "/地雷 ",   "/篮球 ",   "/乒乓球 ", "/便便 ", "/灯笼 ",
        "/发财 ",   "/话筒 ", "/购物袋 ", "/信封 ",   "/帅 ",
    };
    return names;
}

// Writes what faceAt reads: index 7 gives [007] for the forum. The index is not checked here, and
// it needs three digits or fewer to be read back.
std::string CreateChatMsgView::faceCode(int index, Codes codes) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", index);
    const auto m = markersOf(codes);
    return std::string(m.open) + digits + std::string(m.close);
}

std::string CreateChatMsgView::faceImageName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.gif", index);
    return name;
}

std::string CreateChatMsgView::stringToFaceGif(const std::string& text) {
    return faceGifOf(text, Codes::Chat);
}

std::string CreateChatMsgView::forumStringToFaceGif(const std::string& text) {
    return faceGifOf(text, Codes::Forum);
}

// The way back from stringToFaceGif: "Hi<img src='060'>" becomes "Hi/OK ", with the name's closing
// space.
std::string CreateChatMsgView::faceNamesOf(const std::string& text) {
    std::vector<Piece> pieces;
    split(text, Codes::Chat, pieces);
    std::string result;
    for (const auto& piece : pieces)
        result += piece.face >= 0 ? faceNames()[static_cast<std::size_t>(piece.face)] : piece.text;
    return result;
}

// Pieces are added behind those already in the vector; it is not cleared first.
void CreateChatMsgView::getImageRange(const std::string& text, std::vector<Piece>& pieces) {
    split(text, Codes::Chat, pieces);
}

void CreateChatMsgView::forumGetImageRange(const std::string& text, std::vector<Piece>& pieces) {
    split(text, Codes::Forum, pieces);
}

// Joined in order, the new pieces give the whole text again, since a face piece keeps its code as
// text. The forum text "a[007]b" gives "a", face 7 and "b".
void CreateChatMsgView::split(const std::string& text, Codes codes, std::vector<Piece>& pieces) {
    const auto m = markersOf(codes);
    const std::string_view all(text);
    std::size_t textStart = 0;
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t length = 0;
        // Comparing the first marker character spares the full check at most positions.
        const int face = all[pos] == m.open[0] ? faceAt(all, pos, m, length) : -1;
        if (face < 0) {
            ++pos;
            continue;
        }
        // Two faces in a row, or a face at the very start, leave no empty text piece.
        if (pos > textStart)
            pieces.push_back({.face = -1, .text = text.substr(textStart, pos - textStart)});
        pieces.push_back({.face = face, .text = text.substr(pos, length)});
        pos += length;
        textStart = pos;
    }
    if (textStart < all.size())
        pieces.push_back({.face = -1, .text = text.substr(textStart)});
}

std::shared_ptr<const CreateChatMsgView::Layout> CreateChatMsgView::laidOut(const std::string& text,
                                                                            Codes codes) {
    // A list lays each row's text out for its height and again for its view, and again at each
    // reload: texts laid out lately are kept
    static std::mutex mutex;
    static std::map<std::pair<Codes, std::string>, std::shared_ptr<const Layout>> kept;
    // The code style belongs in the key, because the same text splits differently and is measured
    // in another font size under the other one.
    auto key = std::make_pair(codes, text);
    {
        std::lock_guard lock(mutex);
        if (const auto it = kept.find(key); it != kept.end())
            return it->second;
    }
    auto layout = std::make_shared<const Layout>(layOut(text, codes));
    std::lock_guard lock(mutex);
    // The map is emptied as a whole when full. Layouts already handed out live on through their
    // shared pointers.
    if (kept.size() >= kKeptLayouts)
        kept.clear();
    kept.emplace(std::move(key), layout);
    return layout;
}

CreateChatMsgView::Layout CreateChatMsgView::layoutText(const std::string& text, Codes codes) {
    return *laidOut(text, codes);
}

CreateChatMsgView::Layout CreateChatMsgView::layOut(const std::string& text, Codes codes) {
    std::vector<Piece> pieces;
    split(text, codes, pieces);
    const auto font =
        platform::Font::systemFont(codes == Codes::Chat ? kChatFontSize : kForumFontSize);
    Layout layout;
    Pen pen;
    for (const auto& piece : pieces) {
        if (piece.face >= 0) {
            platform::Log::debug("系统图片");
            // Wrapping is checked before a glyph is placed, so a text that ends exactly at the
            // limit gets no empty last line.
            pen.wrapIfFull();
            layout.glyphs.push_back({.frame = Rect{pen.x, pen.y, kFaceSide, kFaceSide},
                                     .face = piece.face,
                                     .character = {}});
            pen.x += kFaceSide;
            pen.widen();
            continue;
        }
        // Goes by visible characters instead of bytes, so a character made of several code points
        // is measured and drawn as one.
        for (const auto& character : platform::graphemeClusters(piece.text)) {
            // "\r\n", a lone "\r" and a lone "\n" each end a line
            if (character == "\r\n" || character == "\r" || character == "\n") {
                pen.newLine();
                continue;
            }
            pen.wrapIfFull();
            const auto size = characterSize(font, character);
            // The shift by 2 and 1 affects only where the character is drawn; the pen itself
            // advances by the bare width.
            layout.glyphs.push_back({.frame = Rect{pen.x + 2, pen.y + 1, size.width, size.height},
                                     .character = character});
            pen.x += size.width;
            pen.widen();
            // Whatever follows a colon starts on a new line: "Tom: hi" is laid out as "Tom:" above
            // " hi". This holds for every ASCII colon in the text.
            if (character == ":")
                pen.newLine();
        }
    }
    layout.size = {pen.w, pen.h};
    return layout;
}

std::shared_ptr<platform::View> CreateChatMsgView::createPopView(const std::string& text) {
    return popView(text, Codes::Chat);
}

std::shared_ptr<platform::View> CreateChatMsgView::forumCreatePopView(const std::string& text) {
    return popView(text, Codes::Forum);
}

namespace {

// A laid-out text: its characters drawn where the layout put them, its faces as animated
// pictures on top.
class FaceTextView final : public platform::View {
public:
    FaceTextView(const CreateChatMsgView::Layout& layout, const platform::Font& font)
        : platform::View({15, 1, layout.size.width, layout.size.height}), m_font(font) {
        for (const auto& glyph : layout.glyphs) {
            // Characters are collected for one drawing pass, while each face becomes a subview of
            // its own. The glyphs are copied, so the view does not depend on the kept layout.
            if (glyph.face < 0) {
                m_text += glyph.character;
                m_characters.push_back({glyph.character, glyph.frame});
                continue;
            }
            auto face = std::make_shared<platform::ImageView>(glyph.frame);
            face->setImage(platform::Image::named(CreateChatMsgView::faceImageName(glyph.face)));
            addSubview(face);
        }
    }
    // Holds the drawn characters only: faces and line breaks are not part of it.
    std::optional<std::string> displayedText() const override { return m_text; }

protected:
    void drawRect(platform::GraphicsContext& context, const Rect&) override {
        context.drawTextPieces(m_characters, m_font, platform::Color::blackColor());
    }

private:
    std::vector<platform::GraphicsContext::TextPiece> m_characters;
    platform::Font m_font;
    std::string m_text;
};

} // namespace

// The font has to be the one layOut measured with, or the characters would not fit their frames.
std::shared_ptr<platform::View> CreateChatMsgView::popView(const std::string& text, Codes codes) {
    return std::make_shared<FaceTextView>(
        *laidOut(text, codes),
        platform::Font::systemFont(codes == Codes::Chat ? kChatFontSize : kForumFontSize));
}

// Uses the same kept layout as createPopView, so asking for the height first spares the later view
// that work.
double CreateChatMsgView::cellHeight(const std::string& text) {
    return laidOut(text, Codes::Chat)->size.height;
}
