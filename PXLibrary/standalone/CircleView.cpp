/*
 * Strokes one arc around the centre, its radius half the width less 3; a progress of 0.5 sweeps
 * 165 degrees, from -60 to 105.
 */
#include "PXLibrary/standalone/CircleView.h"

#include <numbers>

CircleView::CircleView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(platform::Color::clearColor());
}

void CircleView::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    const platform::Rect b = bounds();
    const double start = -std::numbers::pi / 3;
    context.strokeArc({b.width / 2, b.height / 2}, b.width / 2 - 3, start,
                      start + m_progress * 5.759586531581287, platform::Color::redColor(), 2, true);
}
