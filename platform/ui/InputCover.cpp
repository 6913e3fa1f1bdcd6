/*
 * Keeps input from widgets that lie under a registered cover, by means of one event filter on the
 * whole application. For each input event the filter looks for a living cover above the target
 * widget and swallows the event if there is one. Adding a cover installs the filter and takes the
 * keyboard from what is now covered; removing the last one uninstalls it. All calls share the one
 * list held by the filter.
 */
#include "platform/ui/InputCover.h"

#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Only these types are held back. Paint, resize and timer events must still pass, or a covered
// view would stop redrawing.
bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// inside is widget itself or one of its descendants
bool within(const QWidget* inside, const QWidget* widget) {
    return inside == widget || widget->isAncestorOf(inside);
}

// A cover lies over the view it was added to, and over that view's subviews below it.
bool coveredBy(const QWidget* widget, const QWidget* cover) {
    const QWidget* under = cover->parentWidget();
    // Widgets inside the cover itself stay usable, and so does everything outside the view it was
    // added to.
    if (!under || within(widget, cover) || !within(widget, under))
        return false;
    if (widget == under)
        return true;
    // Climbs to the direct child of under that holds the widget. The check above proved that under
    // is an ancestor, so the loop ends.
    const QWidget* branch = widget;
    while (branch->parentWidget() != under)
        branch = branch->parentWidget();
    // With children table, cover, bar, a cell climbs to table at place 0, below the cover at 1,
    // and is covered; the bar at 2 is not.
    const QObjectList& stack = under->children(); // bottom first
    const auto place = [&stack](const QObject* child) {
        return std::find(stack.begin(), stack.end(), child) - stack.begin();
    };
    return place(branch) < place(cover);
}

class Filter final : public QObject {
public:
    // A QPointer turns null when its widget is destroyed, so a cover deleted without remove stops
    // blocking by itself.
    std::vector<QPointer<QWidget>> covers;

    bool covered(const QWidget* widget) const {
        return std::any_of(covers.begin(), covers.end(), [widget](const QPointer<QWidget>& cover) {
            return cover && coveredBy(widget, cover);
        });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!isInputEvent(event->type()) || !object->isWidgetType())
            return false;
        return covered(static_cast<QWidget*>(object));
    }
};

Filter& filter() {
    static Filter* instance = new Filter; // lives as long as the application
    return *instance;
}

void prune(Filter& f) {
    std::erase_if(f.covers, [](const QPointer<QWidget>& cover) { return cover.isNull(); });
    if (f.covers.empty() && qApp)
        qApp->removeEventFilter(&f);
}

} // namespace

void InputCover::add(View& cover) {
    Filter& f = filter();
    QWidget* widget = cover.widget();
    if (!widget || !qApp)
        return;
    // A cover added twice is listed once, so a single remove is enough.
    if (std::none_of(f.covers.begin(), f.covers.end(),
                     [widget](const QPointer<QWidget>& shown) { return shown.data() == widget; }))
        f.covers.emplace_back(widget);
    qApp->removeEventFilter(&f); // installed once, and last so that it runs first
    qApp->installEventFilter(&f);
    if (const View* under = cover.superview())
        TextInput::endEditing(*under, true);
    // Key events go to the focused widget, which need not be a text field, so focus is cleared as
    // well.
    if (QWidget* focus = QApplication::focusWidget(); focus && f.covered(focus))
        focus->clearFocus();
}

void InputCover::remove(View& cover) {
    Filter& f = filter();
    const QWidget* widget = cover.widget();
    std::erase_if(f.covers,
                  [widget](const QPointer<QWidget>& shown) { return shown.data() == widget; });
    prune(f);
}

bool InputCover::isCovered(const View& view) {
    const QWidget* widget = view.widget();
    return widget && filter().covered(widget);
}

} // namespace platform
