/*
 * Draws a button whose titles, colours and images are kept in maps by control state. Setters store
 * a value and ask for a redraw, and drawRect() then picks what suits the current state. The
 * current... getters fall back to related states through lookUp(), while the ...ForState getters
 * report only what was set for exactly that state. Painting goes from the back forward:
 * background, image, title, press shade, busy wash and touch glow.
 */
#include "platform/ui/Button.h"

#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QFontMetricsF>
#include <QRadialGradient>

namespace platform {

// Gives the colour lookup its last resort, so a title is white until another colour is set.
Button::Button(const Rect& frame) : Control(frame) {
    m_titleColors[StateNormal] = Color::whiteColor();
}

std::shared_ptr<Button> Button::systemButton(const Rect& frame) {
    auto button = std::make_shared<Button>(frame);
    button->setTitleColor(Color::fromRGB(0, 122, 255));
    button->setTitleColor(Color::fromRGB(0, 122, 255, 0.3), StateHighlighted);
    button->setTitleColor(Color::grayColor(), StateDisabled);
    return button;
}

// States are bit flags. For highlighted and selected together it tries that pair, then selected,
// then highlighted, then normal, so selected wins over highlighted. Presence decides, not content:
// an empty title set for a state stops the search and hides the normal one. The pointer leads into
// the map, so callers copy the value at once.
template <typename T> const T* Button::lookUp(const std::map<unsigned, T>& table, unsigned state) {
    const unsigned tries[] = {state, state & ~unsigned(StateHighlighted),
                              state & ~unsigned(StateSelected), StateNormal};
    for (unsigned s : tries)
        if (auto it = table.find(s); it != table.end())
            return &it->second;
    return nullptr;
}

void Button::setTitle(const std::string& title, unsigned state) {
    m_titles[state] = title;
    setNeedsDisplay();
}

void Button::setTitleColor(const Color& color, unsigned state) {
    m_titleColors[state] = color;
    setNeedsDisplay();
}

void Button::setImage(const Image& image, unsigned state) {
    m_images[state] = image;
    setNeedsDisplay();
}

void Button::setBackgroundImage(const Image& image, unsigned state) {
    m_backgrounds[state] = image;
    // Counts writes for each state, so a caller can notice a replaced background without comparing
    // pictures.
    ++m_backgroundSerials[state];
    setNeedsDisplay();
}

// 0 means that no background was ever set for this state.
std::uint64_t Button::backgroundImageSerial(unsigned state) const {
    const auto it = m_backgroundSerials.find(state);
    return it == m_backgroundSerials.end() ? 0 : it->second;
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    if (auto it = m_titles.find(state); it != m_titles.end())
        return it->second;
    return std::nullopt;
}

Image Button::imageForState(unsigned state) const {
    auto it = m_images.find(state);
    return it == m_images.end() ? Image() : it->second;
}

Image Button::backgroundImageForState(unsigned state) const {
    auto it = m_backgrounds.find(state);
    return it == m_backgrounds.end() ? Image() : it->second;
}

std::string Button::currentTitle() const {
    const std::string* t = lookUp(m_titles, state());
    return t ? *t : std::string();
}

Color Button::currentTitleColor() const {
    const Color* c = lookUp(m_titleColors, state());
    return c ? *c : Color::whiteColor();
}

Image Button::currentImage() const {
    const Image* i = lookUp(m_images, state());
    return i ? *i : Image();
}

Image Button::currentBackgroundImage() const {
    const Image* i = lookUp(m_backgrounds, state());
    return i ? *i : Image();
}

void Button::setTitleFont(const Font& font) {
    m_font = font;
    setNeedsDisplay();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    m_contentInsets = insets;
    setNeedsDisplay();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    m_titleInsets = insets;
    setNeedsDisplay();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    m_imageInsets = insets;
    setNeedsDisplay();
}

void Button::setContentHorizontalAlignment(ContentAlignment alignment) {
    m_alignment = alignment;
    setNeedsDisplay();
}

// An empty title counts as no text at all.
std::optional<std::string> Button::displayedText() const {
    std::string title = currentTitle();
    if (title.empty())
        return std::nullopt;
    return title;
}

void Button::drawRect(GraphicsContext& context, const Rect&) {
    QPainter* p = detail::GraphicsContextAccess::painter(context);
    const Rect b = bounds();
    const bool dim = isHighlighted() && m_adjustsImage;
    const Image background = currentBackgroundImage();
    detail::drawImage(*p, background, detail::toQRectF(b));

    // Image and title side by side, as one group placed by the alignment.
    const Rect content = insetRect(b, m_contentInsets);
    const Image image = currentImage();
    const Size imageSize = image.size();
    const QString title = detail::qs(currentTitle());
    const QFont font = detail::toQFont(m_font);
    const QFontMetricsF fm(font);
    const double titleWidth = title.isEmpty() ? 0 : fm.horizontalAdvance(title);
    const double groupWidth = imageSize.width + titleWidth;
    // In a content area 100 wide, a 20 wide image and a 50 wide title form a group of 70. Centred
    // it starts 15 in, right-aligned 30 in, and the title follows 20 after that.
    double x = content.x;
    if (m_alignment == ContentAlignment::Center)
        x = content.x + (content.width - groupWidth) / 2;
    else if (m_alignment == ContentAlignment::Right)
        x = content.maxX() - groupWidth;
    // The insets move or shrink only the drawn picture. The title's place is still worked out from
    // the full image width.
    if (image) {
        const Rect r = insetRect({x, content.y + (content.height - imageSize.height) / 2,
                                  imageSize.width, imageSize.height},
                                 m_imageInsets);
        p->save();
        // Only a button without a background fades its image; with one, the whole button is shaded
        // further down, and doing both would dim the image twice. The save and restore keep this
        // opacity away from the title.
        if (dim && background.isNull())
            p->setOpacity(0.6);
        detail::drawImage(*p, image, detail::toQRectF(r));
        p->restore();
    }
    if (!title.isEmpty()) {
        // The title gets at most the room left beside the image: left-aligned in 100 with a 20
        // wide image, a title of 120 is cut to 80 and elided in the middle. The extra 1 in the
        // elision width spares a title that just fits from being shortened by rounding, and the
        // max guards against insets wider than the title.
        const Rect r =
            insetRect({x + imageSize.width, content.y,
                       std::min(titleWidth, content.maxX() - x - imageSize.width), content.height},
                      m_titleInsets);
        p->save();
        p->setFont(font);
        p->setPen(detail::toQColor(currentTitleColor()));
        p->drawText(detail::toQRectF(r), Qt::AlignCenter,
                    fm.elidedText(title, Qt::ElideMiddle, std::max(0.0, r.width + 1)));
        p->restore();
    }
    // Drawn after image and title, so the shade covers them along with the background.
    if (dim && !background.isNull()) {
        p->fillRect(detail::toQRectF(b), QColor(0, 0, 0, 50));
    }
    // A write it started is under way: washed out until it ends
    if (isBusy())
        p->fillRect(detail::toQRectF(b), QColor(255, 255, 255, 110));
    if (m_showsTouch && isHighlighted()) {
        const QPointF c(b.width / 2, b.height / 2);
        // The gradient reaches full transparency at radius 20, the same as the circle's, so the
        // glow has no visible edge.
        QRadialGradient glow(c, 20);
        glow.setColorAt(0, QColor(255, 255, 255, 200));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p->setBrush(glow);
        p->setPen(Qt::NoPen);
        p->drawEllipse(c, 20, 20);
    }
}

} // namespace platform
