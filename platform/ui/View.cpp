/*
 * Keeps a tree of views, each backed by a Qt widget that draws it and receives its mouse events.
 * Setters store the target value at once, while a separate presented value drives the widget;
 * inside an animation the presented value moves there step by step, otherwise it jumps. Size
 * changes pass down through autoresizing and layoutSubviews, and widgets that reach past their
 * superview make the superviews' widgets grow in turn. Presses and releases come from the widget
 * to the view, which counts taps and runs its handlers. A superview owns its subviews through
 * shared pointers, and they point back to it with a plain pointer that must be cleared on removal.
 */
#include "platform/ui/View.h"

#include "platform/ui/Window.h"
#include "platform/ui/internal/Animator.h"
#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <cxxabi.h>
#include <typeinfo>
#include <utility>

namespace platform {
namespace detail {

namespace {

// Alpha, scale and shadow of a view with its subviews.
class ViewEffect final : public QGraphicsEffect {
public:
    double opacity = 1;
    double sx = 1;
    double sy = 1;
    Shadow shadow;

    // After a change of the fields: the area drawn may have grown or shrunk.
    void changed() {
        updateBoundingRect();
        update();
    }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override {
        // Never below 1, so a shrunk view still reserves its full area. A 100 wide source at scale
        // 1.5 reserves 150 around the same centre. The larger of the two scales serves both axes.
        const double f = std::max({1.0, sx, sy});
        const QPointF c = rect.center();
        const QRectF scaled(c.x() - rect.width() * f / 2, c.y() - rect.height() * f / 2,
                            rect.width() * f, rect.height() * f);
        if (shadow.opacity <= 0)
            return scaled;
        const double r = std::max(0.0, shadow.radius);
        // The shadow's area is the scaled one moved by the offset and widened by the blur radius
        // on each side; drawing outside the returned rectangle could be cut off or left behind.
        return scaled.united(
            scaled.translated(shadow.offset.width, shadow.offset.height).adjusted(-r, -r, r, r));
    }
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
        const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
        const QPointF c = source.center();
        painter->save();
        painter->setOpacity(painter->opacity() * opacity);
        // Scaling happens about the source's centre: move the centre to the origin, scale, move
        // back. The shadow is drawn under the same transform and opacity, so it scales and fades
        // with the view.
        painter->translate(c);
        painter->scale(sx, sy);
        painter->translate(-c);
        if (shadow.opacity > 0)
            drawShadow(*painter, pixmap, offset);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    // The drawn pixels' outline in the shadow's colour, blurred by drawing it small and
    // stretching it back, with room for the blur around it.
    void drawShadow(QPainter& painter, const QPixmap& pixmap, QPoint at) const {
        const double dpr = pixmap.devicePixelRatio();
        // The blur radius in device pixels: a radius of 3 at a pixel ratio of 2 gives a pad of 6.
        const int pad = int(std::ceil(std::max(0.0, shadow.radius) * dpr));
        QImage outline(pixmap.size() + QSize(2 * pad, 2 * pad),
                       QImage::Format_ARGB32_Premultiplied);
        outline.fill(Qt::transparent);
        QColor color = toQColor(shadow.color);
        color.setAlphaF(color.alphaF() * std::clamp(shadow.opacity, 0.0, 1.0));
        {
            QImage drawn = pixmap.toImage();
            drawn.setDevicePixelRatio(1); // pixel for pixel
            QPainter tint(&outline);
            tint.drawImage(QPoint(pad, pad), drawn);
            // SourceIn keeps the alpha of what is already drawn and replaces its colour, so
            // transparent parts of the view cast no shadow.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(outline.rect(), color);
        }
        if (pad >= 1) {
            // The larger the pad, the smaller the intermediate image and the softer the result.
            // With a pad of 6, an outline of 112 by 52 pixels shrinks to 18 by 8 and is stretched
            // back. At least one pixel a side is kept, as scaling to an empty size would lose the
            // image.
            const QSize small(std::max(1, outline.width() / pad),
                              std::max(1, outline.height() / pad));
            outline = outline.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .scaled(outline.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        outline.setDevicePixelRatio(dpr);
        // The outline is larger than the pixmap by the pad on every side, so it starts that much
        // further left and up, converted back from device pixels.
        painter.drawImage(QPointF(at.x() + shadow.offset.width - pad / dpr,
                                  at.y() + shadow.offset.height - pad / dpr),
                          outline);
    }
};

double secondsNow() {
    // Counts from the first call, so only differences between two readings mean anything.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

ViewWidget::ViewWidget(View* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void ViewWidget::paintEvent(QPaintEvent*) {
    if (!m_owner)
        return;
    QPainter painter(this);
    m_owner->paint(&painter);
}

namespace {
Point localPoint(const QMouseEvent* e) {
    return {e->position().x(), e->position().y()};
}
} // namespace

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (!m_owner || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A handler may drop the last other reference to the view; this one holds it until the call
    // returns. The widget itself outlives the event too, as the destructor only schedules its
    // deletion.
    auto keep = m_owner->weak_from_this().lock();
    m_tracking = m_owner->handlePress(localPoint(event));
    // A press that is not accepted goes on to the parent widget, which is how a superview gets
    // touches its subview does not want. Moves and releases are passed on only after a press that
    // was taken.
    event->setAccepted(m_tracking);
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second press of a quick pair as a double click; treated as a press, it lets
    // handleRelease count the second tap.
    mousePressEvent(event);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_owner || !m_tracking) {
        event->ignore();
        return;
    }
    auto keep = m_owner->weak_from_this().lock();
    m_owner->touchMoved(localPoint(event));
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_owner || !m_tracking) {
        event->ignore();
        return;
    }
    m_tracking = false;
    auto keep = m_owner->weak_from_this().lock();
    m_owner->handleRelease(localPoint(event));
}

} // namespace detail

View::View(const Rect& frame)
    : m_widget(new detail::ViewWidget(this)), m_frame(frame), m_presentedFrame(frame) {
    m_widget->setGeometry(detail::toQRect(frame));
}

View::~View() {
    m_lifetime.reset();
    detail::Animator::shared().finishAll(this);
    // Subviews may be held elsewhere and outlive this view. Their widgets are taken out of this
    // one first, because Qt deletes child widgets together with their parent.
    for (auto& sub : m_subviews) {
        sub->m_superview = nullptr;
        if (sub->m_widget) {
            sub->m_widget->hide();
            sub->m_widget->setParent(nullptr);
        }
    }
    m_subviews.clear();
    if (m_widget) {
        // The widget lives until the event loop deletes it, so it must not call back into a view
        // that is gone by then.
        m_widget->forgetOwner();
        m_widget->hide();
        m_widget->setParent(nullptr);
        m_widget->deleteLater();
    }
}

void View::setFrame(const Rect& frame) {
    const Size oldSize = m_frame.size();
    m_frame = frame;
    // Starts from where the view is shown now, not from its last target. If a move from x 0 to 100
    // is turned back to 0 while x is shown at 50, the new one runs from 50 to 0 without a jump.
    const Rect from = m_presentedFrame;
    if (!addAnimationStep(KeyFrame, [this, from, frame](double t) {
            applyPresentationFrame({from.x + (frame.x - from.x) * t,
                                    from.y + (frame.y - from.y) * t,
                                    from.width + (frame.width - from.width) * t,
                                    from.height + (frame.height - from.height) * t});
        })) {
        // An earlier animation still running would overwrite the frame set here with its next
        // step.
        cancelAnimation(KeyFrame);
        applyPresentationFrame(frame);
    }
    // A mere move lays nothing out. Autoresizing goes first so that layoutSubviews has the last
    // word on the subviews' frames, and the flag is cleared because this layout also serves a
    // deferred one.
    if (oldSize != frame.size()) {
        autoresizeSubviews(oldSize);
        m_needsLayout = false;
        layoutSubviews();
        setNeedsDisplay();
    }
}

void View::applyPresentationFrame(const Rect& frame) {
    m_presentedFrame = frame;
    placeWidget();
}

// A widget always clips its children, so the widget of a view that does not clip grows over
// the subviews that reach past its right or bottom edge; its mask keeps the rest of that area
// drawn and touched by whatever lies below.
void View::placeWidget() {
    if (!m_widget)
        return;
    const Point origin = m_superview ? m_superview->containerOrigin() : Point{};
    const Rect& f = m_presentedFrame;
    QRect placed = detail::toQRect({f.x + origin.x, f.y + origin.y, f.width, f.height});
    const QRect own(QPoint(0, 0), placed.size());
    QRegion beyond;
    // A root view keeps its own size, and a view whose subviews sit in another widget than its own
    // has nothing to grow for.
    if (!m_clipsToBounds && m_superview && containerWidget() == m_widget) {
        // A widget cannot extend left of or above its own origin, so only the part of a subview at
        // positive coordinates counts.
        const QRect reachable(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        for (const auto& sub : m_subviews)
            if (sub->m_widget && !sub->m_hidden && !own.contains(sub->m_widget->geometry()))
                beyond += sub->m_widget->geometry().intersected(reachable);
    }
    const bool overflows = !beyond.isEmpty();
    // For a 100 by 50 view with a 40 by 20 subview at (80, 10), the widget grows to 120 by 50. The
    // mask then leaves out the strip right of the view above and below the subview.
    if (overflows)
        placed.setSize(own.united(beyond.boundingRect()).size());
    m_widget->setGeometry(placed);
    // Set again on each placement while overflowing, since the subviews' areas may have changed;
    // the remembered flag avoids clearing a mask that was never set.
    if (overflows)
        m_widget->setMask(beyond + own);
    else if (m_widgetOverflows)
        m_widget->clearMask();
    m_widgetOverflows = overflows;
    updateOpaquePaint();
    // This widget's new size may now reach past the superview, so the check climbs the tree one
    // level at a time.
    superviewToCover();
}

// The superview grows or shrinks its widget when this one reaches past it or did before.
void View::superviewToCover() {
    View* super = m_superview;
    if (!super || !m_widget || super->containerWidget() != super->m_widget)
        return;
    const QRect area(QPoint(0, 0), detail::toQRect(super->m_presentedFrame).size());
    // A superview that already overflows is placed again even when this widget now fits, because
    // that is when it has to shrink. A hidden widget gives no reason to grow.
    if (super->m_widgetOverflows || (!m_hidden && !area.contains(m_widget->geometry())))
        super->placeWidget();
}

void View::setClipsToBounds(bool clips) {
    if (clips == m_clipsToBounds)
        return;
    m_clipsToBounds = clips;
    placeWidget();
}

void View::setCenter(Point center) {
    setFrame({center.x - m_frame.width / 2, center.y - m_frame.height / 2, m_frame.width,
              m_frame.height});
}

namespace {

// One part of a frame along an axis (a margin or the size) and whether it follows the superview.
struct FlexiblePart {
    double length;
    bool flexible;
};

// Shares a change of the superview's size among the flexible parts, by their lengths (evenly when
// they have none); the parts' new lengths.
std::array<double, 3> share(double delta, const std::array<FlexiblePart, 3>& parts) {
    double weight = 0;
    int count = 0;
    for (const FlexiblePart& part : parts) {
        if (part.flexible) {
            weight += part.length;
            ++count;
        }
    }
    std::array<double, 3> lengths{};
    // With a delta of 20, flexible lengths of 10 and 30 get 5 and 15 and become 15 and 45; a fixed
    // part stays as it is. If the flexible lengths add up to zero or less, each gets an equal
    // part. The count cannot be zero where it divides, as the part at hand is flexible.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        lengths[i] = parts[i].length;
        if (parts[i].flexible)
            lengths[i] += weight > 0 ? delta * parts[i].length / weight : delta / count;
    }
    return lengths;
}

} // namespace

void View::autoresizeSubviews(const Size& oldSize) {
    const double dw = m_frame.width - oldSize.width;
    const double dh = m_frame.height - oldSize.height;
    for (auto& sub : m_subviews) {
        const unsigned m = sub->m_autoresizing;
        if (m == AutoresizingNone)
            continue;
        const Rect f = sub->m_frame;
        // The trailing margin is measured against the old size. When a superview grows from 100 to
        // 200, a subview at x 10 with width 80 becomes 180 wide if only its width is flexible, or
        // moves to x 60 if only both side margins are.
        const auto across =
            share(dw, {{{f.x, bool(m & FlexibleLeftMargin)},
                        {f.width, bool(m & FlexibleWidth)},
                        {oldSize.width - f.maxX(), bool(m & FlexibleRightMargin)}}});
        const auto down =
            share(dh, {{{f.y, bool(m & FlexibleTopMargin)},
                        {f.height, bool(m & FlexibleHeight)},
                        {oldSize.height - f.maxY(), bool(m & FlexibleBottomMargin)}}});
        // Going through setFrame carries the change down to deeper subviews and lets it join an
        // animation under way. A superview that shrinks a lot could push a size below zero, hence
        // the clamp.
        sub->setFrame({across[0], down[0], std::max(0.0, across[1]), std::max(0.0, down[1])});
    }
}

void View::placeSubviewWidgets() {
    // The frames stay the same; placing them again picks up the superview's current container
    // origin.
    for (auto& sub : m_subviews)
        sub->applyPresentationFrame(sub->m_presentedFrame);
}

void View::attachWidget(View* superview) {
    if (!m_widget)
        return;
    if (superview) {
        // Qt hides a widget when its parent changes, so updateVisibility below has to show it
        // again, once it is in place.
        m_widget->setParent(superview->containerWidget());
        applyPresentationFrame(m_presentedFrame);
    } else {
        m_widget->hide();
        m_widget->setParent(nullptr);
    }
    updateVisibility();
}

void View::updateVisibility() {
    // A widget without a parent would open as a desktop window of its own, so only a view with a
    // superview, or a Window, is shown.
    if (m_widget && (m_superview || dynamic_cast<Window*>(this))) {
        m_widget->setVisible(!m_hidden);
        superviewToCover();
    }
}

void View::addSubview(std::shared_ptr<View> view) {
    insertSubview(std::move(view), m_subviews.size());
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
    // Inserting a view into itself or into one of its own descendants would make a cycle, and the
    // walks up and down the tree would never end.
    if (!view || view.get() == this || isDescendantOf(view.get()))
        return;
    auto keep = view;
    if (view->m_superview)
        view->removeFromSuperview();
    // Clamped only after the removal above, which shortens this list when the view was already in
    // it.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + std::ptrdiff_t(index), view);
    view->m_superview = this;
    view->attachWidget(this);
    // A widget given a parent comes last among its siblings, on top: raising it again would
    // look through every sibling, and adding many views would cost the square of their number.
    if (index + 1 < m_subviews.size() && m_subviews[index + 1]->m_widget)
        view->m_widget->stackUnder(m_subviews[index + 1]->m_widget);
    // Told last, when list, superview and widget agree, so an override can look at or change the
    // tree.
    view->didMoveToSuperview();
    view->notifyMovedToWindow();
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(),
                           [&](const auto& s) { return s.get() == sibling; });
    const std::size_t index =
        it == m_subviews.end() ? m_subviews.size() : std::size_t(it - m_subviews.begin()) + 1;
    // Moving a view up within the same list shifts its later siblings down by one. In A, B, C,
    // putting A above C finds index 3; once A is removed the right place is 2, giving B, C, A.
    if (view && view->m_superview == this && it != m_subviews.end() &&
        std::size_t(std::find(m_subviews.begin(), m_subviews.end(), view) - m_subviews.begin()) <
            index) {
        insertSubview(std::move(view), index - 1);
        return;
    }
    insertSubview(std::move(view), index);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
    // Removed before the sibling is looked up, so the index found already fits the shortened list.
    if (view && view->m_superview == this)
        view->removeFromSuperview();
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(),
                           [&](const auto& s) { return s.get() == sibling; });
    // An unknown sibling puts the view at the back here, whereas insertSubviewAbove puts it in
    // front.
    const std::size_t index = it == m_subviews.end() ? 0 : std::size_t(it - m_subviews.begin());
    insertSubview(std::move(view), index);
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(),
                           [&](const auto& s) { return s.get() == view; });
    if (it == m_subviews.end())
        return;
    // A copy, because erasing makes the iterator invalid. The view keeps its superview throughout,
    // so no move is notified.
    auto keep = *it;
    m_subviews.erase(it);
    m_subviews.push_back(keep);
    if (keep->m_widget)
        keep->m_widget->raise();
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(),
                           [&](const auto& s) { return s.get() == view; });
    if (it == m_subviews.end())
        return;
    auto keep = *it;
    m_subviews.erase(it);
    m_subviews.insert(m_subviews.begin(), keep);
    if (keep->m_widget)
        keep->m_widget->lower();
}

void View::removeFromSuperview() {
    View* super = m_superview;
    if (!super)
        return;
    // The superview's list may hold the last reference, and the steps below still use this view.
    // It requires the view to be owned by a shared pointer.
    auto keep = shared_from_this();
    auto& subs = super->m_subviews;
    subs.erase(
        std::remove_if(subs.begin(), subs.end(), [this](const auto& s) { return s.get() == this; }),
        subs.end());
    // Cleared before the widget is detached, so that updateVisibility does not show the loose
    // widget again.
    m_superview = nullptr;
    attachWidget(nullptr);
    // superviewToCover can no longer reach the old superview from here, so it is shrunk directly.
    if (super->m_widgetOverflows)
        super->placeWidget();
    didMoveToSuperview();
    notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    // Walks over a copy, as an override may add or remove subviews while it is being told.
    for (auto& sub : std::vector<std::shared_ptr<View>>(m_subviews))
        sub->notifyMovedToWindow();
}

bool View::isDescendantOf(const View* view) const {
    for (const View* v = this; v; v = v->m_superview)
        if (v == view)
            return true;
    return false;
}

// Depth first, and this view itself counts; subviewWithTag searches only below it.
View* View::viewWithTag(int tag) {
    if (m_tag == tag)
        return this;
    for (auto& sub : m_subviews)
        if (View* found = sub->viewWithTag(tag))
            return found;
    return nullptr;
}

std::shared_ptr<View> View::subviewWithTag(int tag) const {
    for (auto& sub : m_subviews) {
        if (sub->m_tag == tag)
            return sub;
        if (auto found = sub->subviewWithTag(tag))
            return found;
    }
    return nullptr;
}

Window* View::window() const {
    const View* v = this;
    while (v->m_superview)
        v = v->m_superview;
    // Null when the topmost view is not a Window, that is, while the tree is not on show in one.
    return dynamic_cast<Window*>(const_cast<View*>(v));
}

void View::setName(const std::string& name) {
    m_name = name;
    if (m_widget)
        m_widget->setObjectName(detail::qs(name));
}

void View::setHidden(bool hidden) {
    // In a view tree its widget shows the state already
    if (hidden == m_hidden && m_superview)
        return;
    m_hidden = hidden;
    updateVisibility();
}

void View::setAlpha(double alpha) {
    // Values outside the range are cut, so 1.4 becomes 1. As with the frame, m_alpha holds the
    // target at once and m_presentedAlpha follows it.
    alpha = std::clamp(alpha, 0.0, 1.0);
    m_alpha = alpha;
    const double from = m_presentedAlpha;
    if (!addAnimationStep(KeyAlpha, [this, from, alpha](double t) {
            m_presentedAlpha = from + (alpha - from) * t;
            updateEffect();
        })) {
        cancelAnimation(KeyAlpha);
        m_presentedAlpha = alpha;
        updateEffect();
    }
}

void View::setTransformScale(double sx, double sy) {
    m_scale = {sx, sy};
    const Size from = m_presentedScale;
    if (!addAnimationStep(KeyScale, [this, from, sx, sy](double t) {
            m_presentedScale = {from.width + (sx - from.width) * t,
                                from.height + (sy - from.height) * t};
            updateEffect();
        })) {
        cancelAnimation(KeyScale);
        m_presentedScale = m_scale;
        updateEffect();
    }
}

void View::updateEffect() {
    if (!m_widget)
        return;
    const bool plain =
        m_presentedAlpha >= 1 && m_presentedScale == Size{1, 1} && m_shadow.opacity <= 0;
    // Done before the early return below, since opacity for Qt depends on the same alpha, scale
    // and shadow whether or not an effect is needed.
    updateOpaquePaint();
    auto* effect = dynamic_cast<detail::ViewEffect*>(m_widget->graphicsEffect());
    // An effect makes Qt draw the view and its subviews into a pixmap first, so a plain view goes
    // without. Setting null also deletes the old effect.
    if (plain) {
        if (effect)
            m_widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new detail::ViewEffect();
        m_widget->setGraphicsEffect(effect); // the widget owns it
    }
    effect->opacity = m_presentedAlpha;
    effect->sx = m_presentedScale.width;
    effect->sy = m_presentedScale.height;
    effect->shadow = m_shadow;
    effect->changed();
}

// Its background, drawn first, covers every pixel of its frame with no see-through.
bool View::paintsEveryPixel() const {
    // Uses the presented alpha and scale, so a view stops counting as opaque from the first step
    // of a fade until it is fully back.
    return m_backgroundColor.alpha() >= 1 && m_backgroundColor.pattern().isNull() &&
           m_cornerRadius <= 0 && m_presentedAlpha >= 1 && m_presentedScale == Size{1, 1} &&
           m_shadow.opacity <= 0;
}

// A widget that paints all of itself opaquely says so: Qt then draws nothing of what lies
// under it (the superviews' backgrounds), on screen and in snapshots.
void View::updateOpaquePaint() {
    if (!m_widget)
        return;
    const QSize size = m_widget->size();
    // A fractional frame such as 100.5 wide differs from the widget's whole pixels, and its edge
    // would be only partly covered; then the view is not declared opaque. The same holds for an
    // overflowing widget, whose extra area it does not paint.
    const bool opaque = paintsEveryPixel() && !m_widgetOverflows &&
                        size.width() == m_presentedFrame.width &&
                        size.height() == m_presentedFrame.height;
    if (m_widget->testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        m_widget->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void View::setBackgroundColor(const Color& color) {
    m_backgroundColor = color;
    updateOpaquePaint();
    setNeedsDisplay();
}

void View::setUserInteractionEnabled(bool enabled) {
    m_userInteraction = enabled;
    // The attribute also takes the subviews' widgets out of hit testing, so a touch lands on
    // whatever lies beneath.
    if (m_widget)
        m_widget->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void View::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    updateOpaquePaint();
    setNeedsDisplay();
}

void View::setBorder(double width, const Color& color) {
    m_borderWidth = width;
    m_borderColor = color;
    setNeedsDisplay();
}

void View::setShadow(const Shadow& shadow) {
    m_shadow = shadow;
    updateEffect();
}

Point View::convertToWindow(Point p) const {
    // Each level takes off its bounds origin and adds its frame origin; the root's frame is left
    // out. With a bounds origin of y 50 and a frame at y 100, y 70 becomes 120 in the superview.
    // Target frames are used, so during an animation the answer is the end position.
    for (const View* v = this; v; v = v->m_superview) {
        const Rect b = v->bounds();
        p = {p.x - b.x, p.y - b.y};
        if (!v->m_superview)
            break;
        p = {p.x + v->m_frame.x, p.y + v->m_frame.y};
    }
    return p;
}

Point View::convertFromWindow(Point p) const {
    // Going up only shifts a point and ignores transform scale, so subtracting where (0, 0) lands
    // is the full inverse. That is also why convertRect can keep the size.
    const Point origin = convertToWindow({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

Point View::convertPoint(Point point, const View* to) const {
    const Point w = convertToWindow(point);
    // Without a target view the result stays in window coordinates.
    return to ? to->convertFromWindow(w) : w;
}

Rect View::convertRect(const Rect& rect, const View* to) const {
    const Point o = convertPoint(rect.origin(), to);
    return {o.x, o.y, rect.width, rect.height};
}

void View::addTapHandler(std::function<void()> handler, int taps) {
    m_tapHandlers.push_back({std::move(handler), std::max(1, taps)});
}

void View::removeTapHandlers() {
    m_tapHandlers.clear();
}

bool View::handlePress(Point point) {
    if (!m_userInteraction || m_hidden)
        return false;
    // touchBegan is called even when tap handlers exist, so a view can follow the touch and still
    // answer taps. Only when neither wants it does the press go to the superview.
    const bool taken = touchBegan(point);
    return taken || !m_tapHandlers.empty();
}

void View::handleRelease(Point point) {
    touchEnded(point);
    // The point is relative to the widget, so the bounds origin is added before the test. A finger
    // lifted outside the view makes no tap, though touchEnded has been told.
    if (m_tapHandlers.empty() || !bounds().contains({point.x + bounds().x, point.y + bounds().y}))
        return;
    const double now = detail::secondsNow();
    // With handlers for one and two taps, quick taps count 1, 2, 1: the first runs the single one,
    // the second the double one, the third the single one again. A single-tap handler thus also
    // runs at the start of a double tap. A negative last time means no tap yet.
    m_tapCount = (m_lastTapTime >= 0 && now - m_lastTapTime < 0.35) ? m_tapCount + 1 : 1;
    // Past the most taps a handler waits for, counting starts again: a view with single-tap
    // handlers answers every tap, however quick
    const int most = std::max_element(m_tapHandlers.begin(), m_tapHandlers.end(),
                                      [](const auto& a, const auto& b) { return a.taps < b.taps; })
                         ->taps;
    if (m_tapCount > most)
        m_tapCount = 1;
    m_lastTapTime = now;
    // Handlers may add or remove handlers while running, which would upset a walk over the member
    // itself.
    auto handlers = m_tapHandlers;
    for (auto& h : handlers)
        if (h.taps == m_tapCount && h.handler)
            h.handler();
}

bool View::touchBegan(Point) {
    return false;
}
void View::touchMoved(Point) {}
void View::touchEnded(Point) {}
void View::touchCancelled() {}

void View::setNeedsDisplay() {
    if (m_widget)
        m_widget->update();
}

namespace {
// The holders of DeferredLayouts, and the views that asked for a layout meanwhile.
int g_layoutsDeferred = 0;
std::vector<std::weak_ptr<View>>& deferredViews() {
    static std::vector<std::weak_ptr<View>> views;
    return views;
}
} // namespace

View::DeferredLayouts::DeferredLayouts() {
    ++g_layoutsDeferred;
}

View::DeferredLayouts::~DeferredLayouts() {
    // Only the end of the outermost holder lays out; inner ones merely count down.
    if (--g_layoutsDeferred > 0)
        return;
    // Each view that asked, once; what their layouts ask for is laid out at once
    auto& views = deferredViews();
    // The count is zero by now, so requests made during these layouts do not join the list. Views
    // are taken from the end, and those destroyed meanwhile are skipped.
    while (!views.empty()) {
        const auto view = views.back().lock();
        views.pop_back();
        if (view)
            view->layoutIfNeeded();
    }
}

void View::setNeedsLayout() {
    // A view not yet owned (still in its constructor) cannot wait
    auto self = g_layoutsDeferred > 0 ? weak_from_this() : std::weak_ptr<View>();
    if (self.expired()) {
        m_needsLayout = false;
        layoutSubviews();
        return;
    }
    // The flag keeps a view from being queued twice for one request. If setFrame lays it out in
    // between, the flag is cleared and the queued entry does nothing.
    if (!m_needsLayout) {
        m_needsLayout = true;
        deferredViews().push_back(std::move(self));
    }
}

void View::layoutIfNeeded() {
    // Cleared before the layout runs, so a request made from within it is not lost.
    if (!std::exchange(m_needsLayout, false))
        return;
    layoutSubviews();
}

void View::drawRect(GraphicsContext&, const Rect&) {}

void View::paint(void* p) {
    auto& painter = *static_cast<QPainter*>(p);
    // Painting uses the target size from (0, 0), while drawRect receives the bounds, whose origin
    // may differ.
    const QRectF r(0, 0, m_frame.width, m_frame.height);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_cornerRadius > 0) {
        QPainterPath path;
        path.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
        painter.setClipPath(path);
    }
    detail::fill(painter, r, m_backgroundColor);
    GraphicsContext context = detail::GraphicsContextAccess::make(&painter);
    drawRect(context, bounds());
    if (m_borderWidth > 0 && !m_borderColor.isClear()) {
        // The rounded clip, and any clip drawRect left behind, must not cut the border. Its line
        // is inset by half its width to stay inside the frame: a width of 2 is inset by 1 and
        // covers 0 to 2.
        painter.setClipping(false);
        QPen pen(detail::toQColor(m_borderColor));
        pen.setWidthF(m_borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double h = m_borderWidth / 2;
        painter.drawRoundedRect(r.adjusted(h, h, -h, -h), m_cornerRadius, m_cornerRadius);
    }
}

Image View::snapshot() const {
    if (!m_widget)
        return {};
    const double scale = 2;
    // Two pixels a point, rounded up so that no part is lost: 100.3 points become 201 pixels. An
    // empty frame gives a null image and so an empty result.
    QImage image(
        QSize(int(std::ceil(m_frame.width * scale)), int(std::ceil(m_frame.height * scale))),
        QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Lets the widget paint in points while rendering; it goes back to 1 afterwards because the
    // scale is handed to makeImage separately.
    image.setDevicePixelRatio(scale);
    // A view that paints every pixel of itself opaquely needs no clear canvas first
    const bool opaque = paintsEveryPixel() && image.width() == m_frame.width * scale &&
                        image.height() == m_frame.height * scale;
    if (!opaque)
        image.fill(Qt::transparent);
    m_widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.setDevicePixelRatio(1);
    return detail::makeImage(std::move(image), scale);
}

std::string View::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The result is allocated with malloc and has to be freed here, null included.
    // "platform::View" ends up as "View"; if demangling fails the raw name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos)
        name = name.substr(pos + 2);
    return name;
}

void View::animate(double duration, const std::function<void()>& changes,
                   std::function<void(bool)> completion, const AnimationOptions& options) {
    auto& animator = detail::Animator::shared();
    animator.begin(duration, std::move(completion), options);
    // Setters called in here hand their steps to the animator between begin and commit, which is
    // what makes them animate.
    if (changes)
        changes();
    animator.commit();
}

void View::removeAllAnimations() {
    detail::Animator::shared().finishAll(this);
}

AnimationCurve View::curveFromNumber(int curve) {
    switch (curve) {
    case 1:
        return AnimationCurve::EaseIn;
    case 2:
        return AnimationCurve::EaseOut;
    case 3:
        return AnimationCurve::Linear;
    // Covers 0 and every number not listed above.
    default:
        return AnimationCurve::EaseInOut;
    }
}

bool View::addAnimationStep(int key, std::function<void(double)> step) {
    // False tells the setter that the step was not taken, and it then applies the final value
    // itself.
    return detail::Animator::shared().addStep(this, key, std::move(step));
}

void View::cancelAnimation(int key) {
    detail::Animator::shared().cancel(this, key);
}

bool View::isAnimating() {
    return detail::Animator::shared().isCapturing();
}

} // namespace platform
