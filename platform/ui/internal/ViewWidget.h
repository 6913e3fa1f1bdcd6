#pragma once

// The Qt widget behind every view; inside platform/ui only.

#include <QWidget>

namespace platform {
class View;
}

namespace platform::detail {

class ViewWidget : public QWidget {
public:
    explicit ViewWidget(View* owner, QWidget* parent = nullptr);
    View* owner() const { return m_owner; }
    void forgetOwner() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    View* m_owner;
    bool m_tracking = false;
};

// A widget inside a view that holds its subviews (a scroll view's content).
class ContainerWidget final : public ViewWidget {
public:
    using ViewWidget::ViewWidget;

protected:
    void paintEvent(QPaintEvent*) override {}
};

struct GraphicsContextAccess {
    static GraphicsContext make(QPainter* painter) { return GraphicsContext(painter); }
    static QPainter* painter(GraphicsContext& context) {
        return static_cast<QPainter*>(context.m_painter);
    }
};

} // namespace platform::detail
