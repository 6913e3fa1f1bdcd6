/*
 * A small value type that carries either a plain colour or a picture to tile, with an alpha that
 * applies to both. Painting code asks isClear first, then looks at the pattern, and uses the
 * components when there is none.
 */
#pragma once

#include "platform/ui/Image.h"

namespace platform {

// A colour with alpha, or a pattern of a tiled picture.
class Color final {
public:
    Color() = default; // clear
    Color(double red, double green, double blue, double alpha = 1.0);

    static Color fromRGB(int red, int green, int blue, double alpha = 1.0); // 0..255
    static Color withWhite(double white, double alpha = 1.0);
    static Color patternImage(const Image& image);

    static Color clearColor() { return {}; }
    static Color blackColor() { return {0, 0, 0}; }
    static Color whiteColor() { return {1, 1, 1}; }
    static Color grayColor() { return {0.5, 0.5, 0.5}; }
    static Color lightGrayColor() { return {2.0 / 3, 2.0 / 3, 2.0 / 3}; }
    static Color darkGrayColor() { return {1.0 / 3, 1.0 / 3, 1.0 / 3}; }
    static Color redColor() { return {1, 0, 0}; }
    static Color blueColor() { return {0, 0, 1}; }

    double red() const { return m_red; }
    double green() const { return m_green; }
    double blue() const { return m_blue; }
    double alpha() const { return m_alpha; }
    const Image& pattern() const { return m_pattern; }
    // A pattern is not clear even at alpha 0; it then goes through the pattern branch of fill with
    // zero opacity.
    bool isClear() const { return m_alpha <= 0 && m_pattern.isNull(); }
    // Answers a changed copy with the alpha clamped to 0..1; the pattern, if there is one, is
    // kept.
    Color withAlpha(double alpha) const;

    bool operator==(const Color& o) const;

private:
    double m_red = 0;
    double m_green = 0;
    double m_blue = 0;
    double m_alpha = 0;
    Image m_pattern;
};

} // namespace platform
