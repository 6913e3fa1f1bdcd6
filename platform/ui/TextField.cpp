/*
 * Wraps a QLineEdit in a text field whose m_text, not the editor, is the authority on the content.
 * Typing reaches applyTypedText, becomes a range and a replacement, and goes to typeText, where
 * the delegate may refuse it; updateEditor then writes the resulting text back to the editor.
 * Setting text from code skips the delegate and the change events. m_editing records who has the
 * keyboard and also decides which side views and keys are allowed, so each change of it is
 * followed by a layout and an editor update.
 */
#include "platform/ui/TextField.h"

#include "platform/NotificationCenter.h"
#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/TextEditing.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace platform {
namespace {

// Drawn once and shared by every field; never destroyed, as no pixmap may go after the application
const QIcon& clearIcon() {
    static const QIcon* icon = [] {
        QPixmap pixmap(38, 38);
        // 38 pixels at ratio 2 make a 19-point icon, so the drawing below is in points.
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(178, 178, 178));
        p.drawEllipse(QRectF(2, 2, 15, 15));
        QPen pen(Qt::white);
        pen.setWidthF(1.5);
        p.setPen(pen);
        p.drawLine(QPointF(6.5, 6.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 6.5), QPointF(6.5, 12.5));
        return new QIcon(pixmap);
    }();
    return *icon;
}

// The white field and its grey rounded border, at this size in points.
void drawRoundedField(QPainter& p, const QSizeF& size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(191, 191, 191), 0.5));
    p.setBrush(Qt::white);
    // The half-point inset keeps the border's stroke inside the field.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
}

// The rounded border of a field of this size in points, drawn at this device scale: stroking
// it costs more than the rest of the field, so each size is drawn once and copied after.
QImage roundedField(const QSizeF& size, double scale) {
    static std::mutex mutex;
    static std::map<std::tuple<double, double, double>, QImage> drawn;
    const auto key = std::make_tuple(size.width(), size.height(), scale);
    // Held while drawing too, so two threads asking for the same new size do not both draw it.
    std::lock_guard lock(mutex);
    if (const auto it = drawn.find(key); it != drawn.end())
        return it->second;
    // The image is in device pixels: a field of 200 by 30 points at scale 2 needs 400 by 60. The
    // painter is scaled to match, so drawing stays in points.
    QImage image(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(scale, scale);
    drawRoundedField(p, size);
    p.end();
    // Bounds the memory used when fields take many sizes. Images handed out earlier survive the
    // clearing, as QImage copies share their pixels by reference count.
    if (drawn.size() >= 32)
        drawn.clear();
    return drawn.emplace(key, image).first->second;
}

// Text inset from the edges for each border style.
double textInset(TextBorderStyle style) {
    switch (style) {
    case TextBorderStyle::RoundedRect:
        return 7;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
        return 3;
    case TextBorderStyle::None:
        break;
    }
    return 0;
}

} // namespace

// Ties the Qt editor to the field. The editor is a child of the field's widget and the clear
// action a child of the editor, so Qt deletes them; the connections use this object as context and
// end with it.
struct TextField::Impl final : QObject {
    TextField& owner;
    QLineEdit* edit;
    QAction* clear;
    // True while show() writes to the editor, so that the textChanged it causes is not taken for
    // typing.
    bool setting = false;

    explicit Impl(TextField& field)
        : owner(field), edit(new QLineEdit(field.widget())), clear(new QAction(edit)) {
        edit->setFrame(false);
        edit->setFocusPolicy(Qt::ClickFocus);
        edit->installEventFilter(this);
        clear->setIcon(clearIcon());
        connect(clear, &QAction::triggered, this, [this] { owner.pressClear(); });
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!setting)
                owner.applyTypedText(detail::ss(text));
        });
        connect(edit, &QLineEdit::returnPressed, this, [this] { owner.pressReturn(); });
    }

    // True swallows the event before the editor sees it.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != edit)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A touch on the field asks to edit; a refusal keeps the touch from the editor.
            return !owner.m_editing && !owner.becomeFirstResponder();
        case QEvent::KeyPress:
            // Keys reach the editor only while the field is editing, even if Qt has given the
            // editor focus.
            return !owner.m_editing;
        default:
            return false;
        }
    }

    // The clear button is in the editor only while shown: Qt shows the button of an action
    // hidden before its editor first appeared.
    void showClear(bool shown) {
        const bool added = edit->actions().contains(clear);
        if (shown && !added)
            edit->addAction(clear, QLineEdit::TrailingPosition);
        else if (!shown && added)
            edit->removeAction(clear);
    }

    void show(const std::string& text) {
        const QString q = detail::qs(text);
        // Rewriting equal text would be more than waste: QLineEdit::setText moves the cursor to
        // the end and drops the selection and undo history.
        if (edit->text() == q)
            return;
        setting = true;
        edit->setText(q);
        setting = false;
    }
};

// Colour and font are applied in the body because those members are declared after m_impl and are
// not yet initialised while Impl is constructed.
TextField::TextField(const Rect& frame) : Control(frame), m_impl(std::make_unique<Impl>(*this)) {
    detail::styleEditor(*m_impl->edit, m_textColor);
    m_impl->edit->setFont(detail::toQFont(m_font));
    m_impl->edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layoutSubviews();
}

TextField::~TextField() {
    releaseFirstResponder();
}

std::string TextField::text() const {
    return m_text;
}

// Passes false to textChanged where typed changes pass true, and sends neither EditingChanged nor
// the notification.
void TextField::setText(const std::string& text) {
    m_text = text;
    textChanged(m_text, false);
    updateEditor();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    m_placeholder = placeholder;
    m_impl->edit->setPlaceholderText(detail::qs(placeholder));
}

void TextField::setFont(const Font& font) {
    m_font = font;
    m_impl->edit->setFont(detail::toQFont(font));
}

void TextField::setTextColor(const Color& color) {
    m_textColor = color;
    detail::styleEditor(*m_impl->edit, color);
}

void TextField::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    m_impl->edit->setAlignment(detail::toQtAlignment(alignment) | Qt::AlignVCenter);
}

void TextField::setSecureTextEntry(bool secure) {
    m_secure = secure;
    m_impl->edit->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setBorderStyle(TextBorderStyle style) {
    m_borderStyle = style;
    // The border style also sets the text inset, so the editor must be moved as well as the border
    // redrawn.
    layoutSubviews();
    setNeedsDisplay();
}

void TextField::setBackground(const Image& image) {
    m_background = image;
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    m_clearMode = mode;
    updateEditor();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    if (m_leftView)
        m_leftView->removeFromSuperview();
    m_leftView = std::move(view);
    if (m_leftView)
        addSubview(m_leftView);
    layoutSubviews();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    m_leftViewMode = mode;
    layoutSubviews();
}

// Two modes depend on m_editing, so after it changes the left view needs layoutSubviews and the
// clear button needs updateEditor.
bool TextField::isModeShown(TextFieldViewMode mode) const {
    switch (mode) {
    case TextFieldViewMode::Always:
        return true;
    case TextFieldViewMode::WhileEditing:
        return m_editing;
    case TextFieldViewMode::UnlessEditing:
        return !m_editing;
    case TextFieldViewMode::Never:
        break;
    }
    return false;
}

// Brings the editor in line with m_text after a change or a refusal. The clear button needs its
// mode, some text and an enabled field all at once.
void TextField::updateEditor() {
    m_impl->show(m_text);
    m_impl->showClear(isModeShown(m_clearMode) && !m_text.empty() && isEnabled());
}

bool TextField::becomeFirstResponder() {
    if (m_editing)
        return true;
    // Delegate and action handlers may drop the last outside reference to the field; this keeps it
    // alive until the method returns. It is null if no shared_ptr owns the field.
    auto keep = weak_from_this().lock();
    if (auto* d = m_delegate.get(); d && !d->textFieldShouldBeginEditing(*this))
        return false;
    if (!isEnabled() || !takeFirstResponder(keep))
        return false;
    // Set before focus, layout and callbacks, so that they see the field as editing and a nested
    // call returns at once.
    m_editing = true;
    m_impl->edit->setFocus(Qt::MouseFocusReason);
    layoutSubviews();
    updateEditor();
    sendActions(ControlEvent::EditingDidBegin);
    // Read again because the action handlers may have changed the delegate.
    if (auto* d = m_delegate.get())
        d->textFieldDidBeginEditing(*this);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!m_editing)
        return true;
    auto keep = weak_from_this().lock();
    // A forced resign does not ask the delegate, so it cannot be refused here.
    if (auto* d = m_delegate.get(); d && !isForcedResign() && !d->textFieldShouldEndEditing(*this))
        return false;
    m_editing = false;
    releaseFirstResponder();
    m_impl->edit->clearFocus();
    layoutSubviews();
    updateEditor();
    sendActions(ControlEvent::EditingDidEnd);
    if (auto* d = m_delegate.get())
        d->textFieldDidEndEditing(*this);
    return true;
}

// The editor already shows the new text while m_text still holds the old, so the difference
// between them is what was typed. Equal texts mean there is nothing to report.
void TextField::applyTypedText(const std::string& text) {
    if (text == m_text)
        return;
    const TextChange change = textChange(m_text, text);
    typeText(change.range, change.replacement);
}

// m_text changes only after the delegate agrees. Ranges count characters, not bytes, as the
// callers' use of characterCount shows.
bool TextField::typeText(TextRange range, const std::string& replacement) {
    auto keep = weak_from_this().lock();
    if (auto* d = m_delegate.get();
        d && !d->shouldChangeCharactersInRange(*this, range, replacement)) {
        updateEditor(); // back to the text as it is (the delegate may have set it)
        return false;
    }
    m_text = replaceCharacters(m_text, range, replacement);
    tellTypedChange();
    return true;
}

// Empties the field as typing would, but without asking the delegate.
void TextField::eraseTypedText() {
    auto keep = weak_from_this().lock();
    m_text.clear();
    tellTypedChange();
}

// The editor is updated before the action and the notification go out, so handlers find text and
// display in agreement. Callers hold a strong reference across this call.
void TextField::tellTypedChange() {
    textChanged(m_text, true);
    updateEditor();
    sendActions(ControlEvent::EditingChanged);
    NotificationCenter::defaultCenter().post(textDidChangeNotification, this);
}

// A delegate's refusal stops the event. Editing itself is not ended here.
void TextField::pressReturn() {
    auto keep = weak_from_this().lock();
    if (auto* d = m_delegate.get(); d && !d->textFieldShouldReturn(*this))
        return;
    sendActions(ControlEvent::EditingDidEndOnExit);
}

void TextField::pressClear() {
    auto keep = weak_from_this().lock();
    if (auto* d = m_delegate.get(); d && !d->textFieldShouldClear(*this))
        return;
    // The delegate is thus asked twice: whether to clear, then whether this range may change.
    typeText({0, characterCount(m_text)}, std::string());
}

std::optional<std::string> TextField::displayedText() const {
    if (m_text.empty())
        return m_placeholder;
    if (m_secure) {
        std::string dots;
        // One dot per character, so a multi-byte letter still gives a single dot.
        for (std::size_t i = 0; i < characterCount(m_text); ++i)
            dots += "•";
        return dots;
    }
    return m_text;
}

// The answer is true whether or not editing began or the delegate took the text.
bool TextField::replaceTypedText(const std::string& text) {
    if (becomeFirstResponder())
        typeText({0, characterCount(m_text)}, text);
    return true;
}

void TextField::layoutSubviews() {
    const Rect b = bounds();
    double left = textInset(m_borderStyle);
    if (m_leftView) {
        const bool shown = isModeShown(m_leftViewMode);
        m_leftView->setHidden(!shown);
        if (shown) {
            const Rect f = m_leftView->frame();
            m_leftView->setFrame({0, (b.height - f.height) / 2, f.width, f.height});
            // The left view's width replaces the inset if larger. In a rounded field 200 wide with
            // a view of 30, the editor spans 30 to 193; without the view, 7 to 193.
            left = std::max(left, f.width);
        }
    }
    const double right = textInset(m_borderStyle);
    m_impl->edit->setGeometry(
        detail::toQRect({left, 0, std::max(0.0, b.width - left - right), b.height}));
}

void TextField::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    // A background image takes the place of the border, whatever the style.
    if (m_background) {
        context.drawImage(m_background, b);
        return;
    }
    QPainter* p = detail::GraphicsContextAccess::painter(context);
    p->save();
    switch (m_borderStyle) {
    case TextBorderStyle::RoundedRect: {
        const QTransform& device = p->deviceTransform();
        const QRectF field(0, 0, b.width, b.height);
        // The stored image fits only an even, upright scale, where its pixels match the device's.
        // Under rotation, mirroring or uneven scaling the border is drawn directly.
        if (device.type() <= QTransform::TxScale && device.m11() > 0 &&
            device.m11() == device.m22()) {
            p->drawImage(field, roundedField(field.size(), device.m11()));
            break;
        }
        drawRoundedField(*p, field.size());
        break;
    }
    case TextBorderStyle::Line:
        context.strokeRect({0.5, 0.5, b.width - 1, b.height - 1}, Color::blackColor(), 1);
        break;
    case TextBorderStyle::Bezel:
        context.fillRect(b, Color::whiteColor());
        context.strokeRect({0.5, 0.5, b.width - 1, b.height - 1}, Color::grayColor(), 1);
        break;
    case TextBorderStyle::None:
        break;
    }
    p->restore();
}

void TextField::stateDidChange() {
    m_impl->edit->setEnabled(isEnabled());
    if (!isEnabled() && m_editing) {
        // A field that turns disabled gives up the keyboard.
        TextInput::endEditing(*this, true);
    }
    // The clear button depends on isEnabled, so it is refreshed on each state change.
    updateEditor();
    Control::stateDidChange();
}

void TextField::didMoveToWindow() {
    // A field taken out of its window cannot go on editing.
    if (!window() && m_editing)
        TextInput::endEditing(*this, true);
}

} // namespace platform
