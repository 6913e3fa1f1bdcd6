/*
 * Builds a search bar from a text field and a cancel button and turns their events into calls on
 * two listeners: the bar's own delegate and the search display attached through m_display. Field
 * editing events come in through FieldDelegate, while typed changes and cancel taps come in
 * through actions added in the constructor. Notifications go out through tell(), which fixes who
 * hears first; the two should-questions go to m_delegate alone. Layout depends on m_showsCancel,
 * so that flag is set before the frames are worked out.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/internal/ViewWidget.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr double kMargin = 8;
constexpr double kFieldHeight = 28;
constexpr double kCancelWidth = 52;
constexpr double kAnimation = 0.25;

// The magnifier at the left end of the search field.
class Magnifier final : public View {
public:
    // Takes no touches of its own, as it is only a picture inside the field.
    Magnifier() : View(Rect{0, 0, 26, kFieldHeight}) { setUserInteractionEnabled(false); }

protected:
    void drawRect(GraphicsContext& context, const Rect&) override {
        const Color grey = Color::fromRGB(142, 142, 147);
        const Point centre{12, 12.5};
        context.strokeArc(centre, 5, 0, 2 * M_PI, grey, 1.5, false);
        QPainter* p = detail::GraphicsContextAccess::painter(context);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(142, 142, 147));
        pen.setWidthF(1.5);
        pen.setCapStyle(Qt::RoundCap);
        p->setPen(pen);
        // The handle starts 3.6 right of and below the centre, about 5.1 away along the diagonal,
        // so it meets the rim of the radius 5 circle. It runs from (15.6, 16.1) to (19, 19.5).
        p->drawLine(QPointF(centre.x + 3.6, centre.y + 3.6), QPointF(centre.x + 7, centre.y + 7));
        p->restore();
    }
};

} // namespace

// The field's events become the bar's.
struct SearchBar::FieldDelegate final : TextFieldDelegate {
    SearchBar& bar;
    explicit FieldDelegate(SearchBar& owner) : bar(owner) {}

    // Only m_delegate can refuse; the search display is not asked. Without a delegate the answer
    // is yes.
    bool textFieldShouldBeginEditing(TextField&) override {
        auto* d = bar.m_delegate.get();
        return !d || d->searchBarShouldBeginEditing(bar);
    }
    void textFieldDidBeginEditing(TextField&) override {
        // The search begins before the delegate hears of the editing.
        bar.tell([this](SearchBarDelegate& d) { d.searchBarTextDidBeginEditing(bar); }, true);
    }
    bool textFieldShouldEndEditing(TextField&) override {
        auto* d = bar.m_delegate.get();
        return !d || d->searchBarShouldEndEditing(bar);
    }
    void textFieldDidEndEditing(TextField&) override {
        bar.tell([this](SearchBarDelegate& d) { d.searchBarTextDidEndEditing(bar); });
    }
    bool textFieldShouldReturn(TextField&) override {
        bar.pressSearchButton();
        return false; // the keyboard stays unless the delegate puts it away
    }
};

SearchBar::SearchBar(const Rect& frame)
    : View(frame), m_field(std::make_shared<TextField>()),
      m_cancelButton(std::make_shared<Button>()),
      m_fieldDelegate(std::make_unique<FieldDelegate>(*this)) {
    setBackgroundColor(Color::fromRGB(201, 201, 206));
    m_field->setBorderStyle(TextBorderStyle::RoundedRect);
    m_field->setFont(Font::systemFont(14));
    m_field->setReturnKeyType(ReturnKeyType::Search);
    m_field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    m_field->setLeftView(std::make_shared<Magnifier>());
    m_field->setLeftViewMode(TextFieldViewMode::Always);
    m_field->setDelegate(m_fieldDelegate.get());
    // The token expires together with m_fieldDelegate, which the bar owns. The field and the
    // button are shared and may outlive the bar, so their actions check the token before using the
    // captured this.
    LifetimeGuard::Token alive = m_fieldDelegate->anchor();
    m_field->addAction(ControlEvent::EditingChanged, [this, alive] {
        if (!alive.expired())
            textChanged();
    });
    m_cancelButton->setTitle("Cancel");
    m_cancelButton->setTitleFont(Font::systemFont(16));
    m_cancelButton->setTitleColor(m_tintColor);
    m_cancelButton->setHidden(true);
    m_cancelButton->addAction(ControlEvent::TouchUpInside, [this, alive] {
        if (!alive.expired())
            pressCancelButton();
    });
    addSubview(m_field);
    addSubview(m_cancelButton);
    // Gives both subviews their first frames, so it has to come after they are created and added.
    layoutSubviews();
}

SearchBar::~SearchBar() {
    // Someone else may still hold the field, and its delegate is about to be destroyed with the
    // bar.
    m_field->setDelegate(nullptr);
}

std::string SearchBar::text() const {
    return m_field->text();
}

void SearchBar::setText(const std::string& text) {
    m_field->setText(text);
}

std::string SearchBar::placeholder() const {
    return m_field->placeholder();
}

void SearchBar::setPlaceholder(const std::string& placeholder) {
    m_field->setPlaceholder(placeholder);
}

// Asking for the state the bar already has does nothing, so a repeated call starts no second
// animation. The flag changes before the layout because layoutSubviews() reads it.
void SearchBar::setShowsCancelButton(bool shows, bool animated) {
    if (shows == m_showsCancel)
        return;
    m_showsCancel = shows;
    if (!animated) {
        layoutSubviews();
        return;
    }
    View::animate(kAnimation, [this] { layoutSubviews(); });
}

void SearchBar::setTintColor(const Color& color) {
    m_tintColor = color;
    m_cancelButton->setTitleColor(color);
    setNeedsDisplay();
}

void SearchBar::sizeToFit() {
    const Rect f = frame();
    setFrame({f.x, f.y, f.width, kHeight});
}

// Keyboard focus belongs to the inner field, so this and the two methods below pass the question
// on to it.
bool SearchBar::becomeFirstResponder() {
    return m_field->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
    return m_field->resignFirstResponder();
}

bool SearchBar::isFirstResponder() const {
    return m_field->isFirstResponder();
}

// Holds a strong reference for the whole round when a shared_ptr owns the bar, because a listener
// may let go of it during the first call. Each listener is looked up just before its own call, so
// one that the first listener removes is skipped. An unset listener is skipped too.
void SearchBar::tell(const std::function<void(SearchBarDelegate&)>& call, bool displayFirst) {
    auto keep = weak_from_this().lock();
    const DelegateRef<SearchBarDelegate>* order[] = {&m_delegate, &m_display};
    if (displayFirst)
        std::swap(order[0], order[1]);
    for (const auto* ref : order)
        if (auto* d = ref->get())
            call(*d);
}

// The text is copied once, so both listeners get the same string even if the first one changes the
// field. The delegate hears first and can refilter its data before the search display reloads the
// results.
void SearchBar::textChanged() {
    const std::string text = m_field->text();
    tell([this, &text](SearchBarDelegate& d) { d.textDidChange(*this, text); });
}

void SearchBar::pressSearchButton() {
    tell([this](SearchBarDelegate& d) { d.searchBarSearchButtonClicked(*this); });
}

// The delegate hears of the press while the typed text is still there; the search display then
// ends the search, which clears it.
void SearchBar::pressCancelButton() {
    tell([this](SearchBarDelegate& d) { d.searchBarCancelButtonClicked(*this); });
}

bool SearchBar::replaceTypedText(const std::string& text) {
    return m_field->replaceTypedText(text);
}

// At 320 by 44 with the button shown, the field starts at (8, 8) and is 320 - 16 - 52 = 252 wide,
// and the button starts at 268. With it hidden the field is 304 wide and the button's frame starts
// at 320, just past the right edge, so an animated change slides it. The field's width stops at 0
// on a very narrow bar.
void SearchBar::layoutSubviews() {
    const Rect b = bounds();
    const double cancel = m_showsCancel ? kCancelWidth : 0;
    const double fieldY = (b.height - kFieldHeight) / 2;
    m_field->setFrame(
        {kMargin, fieldY, std::max(0.0, b.width - 2 * kMargin - cancel), kFieldHeight});
    m_cancelButton->setHidden(!m_showsCancel);
    m_cancelButton->setFrame({b.width - cancel, 0, kCancelWidth, b.height});
}

void SearchBar::drawRect(GraphicsContext& context, const Rect& rect) {
    View::drawRect(context, rect);
    const Rect b = bounds();
    // A half-point line along the bottom edge, drawn over the background that the base class
    // paints.
    context.fillRect({0, b.height - 0.5, b.width, 0.5}, Color::fromRGB(178, 178, 178));
}

} // namespace platform
