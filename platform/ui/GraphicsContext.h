#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

namespace platform {

namespace detail {
struct GraphicsContextAccess;
}

enum class TextAlignment { Left, Center, Right };

// What a view's drawRect draws with; valid only during that call.
class GraphicsContext final {
public:
    void fillRect(const Rect& rect, const Color& color);
    void strokeRect(const Rect& rect, const Color& color, double lineWidth);
    void fillRoundedRect(const Rect& rect, double radius, const Color& color);
    void drawImage(const Image& image, const Rect& rect);
    void drawText(const std::string& text, const Rect& rect, const Font& font, const Color& color,
                  TextAlignment alignment = TextAlignment::Left);
    // Short texts of one line each (the characters of a laid-out text), each from the left of its
    // frame and centred in its height, in one font and colour; a text's shape is kept for the
    // next time it is drawn.
    struct TextPiece {
        std::string text;
        Rect frame;
    };
    void drawTextPieces(const std::vector<TextPiece>& pieces, const Font& font, const Color& color);
    // An arc around center from startAngle to endAngle (radians, increasing angle).
    void strokeArc(Point center, double radius, double startAngle, double endAngle,
                   const Color& color, double lineWidth, bool roundCaps);

private:
    friend struct detail::GraphicsContextAccess;
    explicit GraphicsContext(void* painter) : m_painter(painter) {}
    void* m_painter; // the QPainter of the view being drawn
};

} // namespace platform
