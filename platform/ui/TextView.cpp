/*
 * Edits text in a QTextEdit while m_text stays the text that counts. A keystroke changes the
 * editor first; its signal goes to applyTypedText(), which works out the changed range and hands
 * it to typeText(), where the delegate lets it into m_text or the editor is put back. setText()
 * skips the delegate and the notification. becomeFirstResponder() and resignFirstResponder() keep
 * m_editing, the shared first-responder record and the Qt focus in step.
 */
#include "platform/ui/TextView.h"

#include "platform/NotificationCenter.h"
#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/TextEditing.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace platform {
namespace {
constexpr double kTextMargin = 8;
}

struct TextView::Impl final : QObject {
    TextView& owner;
    QTextEdit* edit;
    // Set while show() writes to the editor, so that the textChanged signal is not taken for
    // typing.
    bool setting = false;

    explicit Impl(TextView& view) : owner(view), edit(new QTextEdit(view.widget())) {
        edit->setFrameShape(QFrame::NoFrame);
        edit->setAcceptRichText(false);
        edit->setFocusPolicy(Qt::ClickFocus);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDocumentMargin(kTextMargin);
        edit->viewport()->installEventFilter(this);
        edit->installEventFilter(this);
        connect(edit, &QTextEdit::textChanged, this, [this] {
            if (!setting)
                owner.applyTypedText(detail::ss(edit->toPlainText()));
        });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // True swallows the press: the editor gets it only when editing is on or could begin.
            return !owner.m_editing && !owner.becomeFirstResponder();
        case QEvent::KeyPress:
            return !owner.m_editing;
        default:
            return false;
        }
    }

    // Shows text; the cursor goes to the character at cursorAt.
    void show(const std::string& text, std::size_t cursorAt) {
        const QString q = detail::qs(text);
        // A keystroke the delegate accepted is already in the editor, so the user's cursor stays
        // where it is.
        if (edit->toPlainText() == q)
            return;
        setting = true;
        edit->setPlainText(q);
        edit->setAlignment(detail::toQtAlignment(owner.m_alignment));
        QTextCursor cursor = edit->textCursor();
        const QString head = detail::qs(prefixCharacters(text, cursorAt));
        // QTextCursor counts UTF-16 units, not characters: after one emoji stored as a surrogate
        // pair the position is 2, not 1.
        cursor.setPosition(int(head.size()));
        edit->setTextCursor(cursor);
        setting = false;
    }
};

TextView::TextView(const Rect& frame) : View(frame), m_impl(std::make_unique<Impl>(*this)) {
    setBackgroundColor(Color::whiteColor());
    // Impl is built before m_text and the other fields declared after it, so its constructor must
    // not read them; font and colour reach the editor here.
    detail::styleEditor(*m_impl->edit, m_textColor);
    m_impl->edit->setFont(detail::toQFont(m_font));
    layoutSubviews();
}

TextView::~TextView() {
    releaseFirstResponder();
}

void TextView::setText(const std::string& text) {
    m_text = text;
    textChanged(m_text, false);
    m_impl->show(m_text, characterCount(m_text));
}

void TextView::setFont(const Font& font) {
    m_font = font;
    m_impl->edit->setFont(detail::toQFont(font));
    m_impl->edit->document()->setDefaultFont(detail::toQFont(font));
}

void TextView::setTextColor(const Color& color) {
    m_textColor = color;
    detail::styleEditor(*m_impl->edit, color);
}

void TextView::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    QTextCursor all(m_impl->edit->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(detail::toQtAlignment(alignment));
    all.mergeBlockFormat(format);
}

void TextView::setEditable(bool editable) {
    m_editable = editable;
    m_impl->edit->setReadOnly(!editable);
    if (!editable && m_editing)
        TextInput::endEditing(*this, true);
}

Size TextView::contentSize() const {
    QTextDocument* doc = m_impl->edit->document();
    const double width = frame().width;
    // The height depends on where lines wrap, so the width is set before the size is read.
    doc->setTextWidth(width);
    return {width, std::ceil(doc->size().height())};
}

bool TextView::becomeFirstResponder() {
    if (m_editing)
        return true;
    auto keep = weak_from_this().lock();
    if (!m_editable)
        return false;
    // The delegate is asked before the previous input resigns, so its refusal leaves that one
    // editing.
    if (auto* d = m_delegate.get(); d && !d->textViewShouldBeginEditing(*this))
        return false;
    if (!takeFirstResponder(keep))
        return false;
    m_editing = true;
    m_impl->edit->setFocus(Qt::MouseFocusReason);
    if (auto* d = m_delegate.get())
        d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!m_editing)
        return true;
    auto keep = weak_from_this().lock();
    if (auto* d = m_delegate.get(); d && !isForcedResign() && !d->textViewShouldEndEditing(*this))
        return false;
    // Cleared before the focus and the delegate are touched, so a nested resign returns at once.
    m_editing = false;
    releaseFirstResponder();
    m_impl->edit->clearFocus();
    if (auto* d = m_delegate.get())
        d->textViewDidEndEditing(*this);
    return true;
}

void TextView::applyTypedText(const std::string& text) {
    // Qt signals textChanged for format changes too; those leave the text equal.
    if (text == m_text)
        return;
    const TextChange change = textChange(m_text, text);
    typeText(change.range, change.replacement);
}

bool TextView::typeText(TextRange range, const std::string& replacement) {
    // The delegate may drop the last owner of this view; keep holds it until the method returns.
    auto keep = weak_from_this().lock();
    if (auto* d = m_delegate.get(); d && !d->shouldChangeTextInRange(*this, range, replacement)) {
        m_impl->show(m_text, range.location); // back to the text as it is
        return false;
    }
    m_text = replaceCharacters(m_text, range, replacement);
    m_impl->show(m_text, range.location + characterCount(replacement));
    tellTypedChange();
    return true;
}

void TextView::eraseTypedText() {
    auto keep = weak_from_this().lock();
    m_text.clear();
    m_impl->show(m_text, 0);
    tellTypedChange();
}

void TextView::tellTypedChange() {
    // The typed flag is updated first, so the delegate and the observers already see it.
    textChanged(m_text, true);
    if (auto* d = m_delegate.get())
        d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(textDidChangeNotification, this);
}

bool TextView::replaceTypedText(const std::string& text) {
    if (becomeFirstResponder())
        typeText({0, characterCount(m_text)}, text);
    // True tells the driver that this view takes text, even when the delegate refused the change.
    return true;
}

void TextView::layoutSubviews() {
    const Rect b = bounds();
    m_impl->edit->setGeometry(detail::toQRect({0, 0, b.width, b.height}));
}

void TextView::didMoveToWindow() {
    // A view without a window cannot keep the keyboard, so the delegate is not asked.
    if (!window() && m_editing)
        TextInput::endEditing(*this, true);
}

} // namespace platform
