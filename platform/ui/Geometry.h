/*
 * Plain value types in points, compared field by field, with the edge, centre and containment
 * arithmetic that layout and drawing need.
 */
#pragma once

namespace platform {

// Positions and sizes in points; the window is 320 × 568 points.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    // Half-open on both axes: with x 0 and width 10, 0 is inside and 10 is not, so a point on the
    // shared edge of two neighbours belongs to one of them, and an empty rectangle contains
    // nothing.
    bool contains(Point p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

// Inset a rectangle by edge insets.
inline Rect insetRect(const Rect& r, const EdgeInsets& i) {
    return {r.x + i.left, r.y + i.top, r.width - i.left - i.right, r.height - i.top - i.bottom};
}

} // namespace platform
