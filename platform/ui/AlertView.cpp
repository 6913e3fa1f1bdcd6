/*
 * Puts a dimmed, window-sized view with a centred box of buttons over the key window and reports
 * which button was chosen. show() rebuilds the box through the virtual build(), ties each entry of
 * m_buttons to clickButtonAtIndex() and records the overlay in a file-wide list. A click tells the
 * delegate, then the click handler, and then dismisses. A button's index is its position in
 * m_titles, wherever it sits on screen, so titles have to be in place before show() makes the
 * buttons.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/InputCover.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {
namespace {
// Weak references, so being listed does not keep an overlay alive. show() appends, which leaves
// the newest one last.
std::vector<std::weak_ptr<AlertOverlay>>& shownOverlays() {
    static std::vector<std::weak_ptr<AlertOverlay>> list;
    return list;
}
constexpr double kBoxWidth = 270;
constexpr double kButtonHeight = 44;
} // namespace

AlertOverlay::AlertOverlay() {
    setBackgroundColor(Color::withWhite(0, 0.4));
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

// Without a title the index stays -1. With one it is the position the title lands on, so
// AlertView's constructor calls this before adding the others to get 0.
void AlertOverlay::setCancelButtonTitle(const std::optional<std::string>& title) {
    if (!title)
        return;
    m_cancelIndex = int(m_titles.size());
    m_titles.push_back(*title);
}

int AlertOverlay::addButtonWithTitle(const std::string& title) {
    m_titles.push_back(title);
    return int(m_titles.size()) - 1;
}

std::string AlertOverlay::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < int(m_titles.size()) ? m_titles[std::size_t(index)]
                                                      : std::string();
}

void AlertOverlay::show() {
    Window* window = Window::keyWindow();
    if (!window || m_visible)
        return;
    setFrame(window->bounds());
    // Walks a copy, so that removing the views of an earlier showing cannot disturb the loop.
    for (auto& v : std::vector<std::shared_ptr<View>>(subviews()))
        v->removeFromSuperview();
    m_buttons.clear();
    build();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // The overlay owns the button and the button owns this action; a strong pointer here would
        // close a cycle and keep all of them alive.
        std::weak_ptr<View> weak = weak_from_this();
        m_buttons[i]->addAction(ControlEvent::TouchUpInside, [weak, i] {
            if (auto self = std::static_pointer_cast<AlertOverlay>(weak.lock()))
                self->clickButtonAtIndex(int(i));
        });
    }
    m_visible = true;
    m_askedBy = UserAction::current();
    auto self = std::static_pointer_cast<AlertOverlay>(shared_from_this());
    shownOverlays().push_back(self);
    window->addOverlay(self);
    InputCover::add(*this);
    animateIn();
}

void AlertOverlay::clickButtonAtIndex(int index) {
    // The delegate or handler may dismiss the alert and so drop the last other owner; this keeps
    // the object valid to the end. In that case the dismissal below finds m_visible false and does
    // nothing.
    auto keep = shared_from_this();
    // Declared at function level so that the scope, when the asking control still exists, covers
    // the delegate, the handler and the dismissal alike.
    std::optional<UserAction::Scope> answering;
    if (const auto askedBy = m_askedBy.lock())
        answering.emplace(askedBy);
    if (auto* d = m_delegate.get())
        d->clickedButtonAtIndex(*this, index);
    if (m_onClick)
        m_onClick(index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertOverlay::dismissWithClickedButtonIndex(int index, bool) {
    if (!m_visible)
        return;

    auto keep = shared_from_this();
    // Cleared before any outside call, so a nested dismissal returns at the check above and the
    // delegate hears of it once.
    m_visible = false;
    // Also sweeps out entries whose overlay has died without being dismissed.
    std::erase_if(shownOverlays(), [this](const auto& w) {
        auto s = w.lock();
        return !s || s.get() == this;
    });
    InputCover::remove(*this);
    removeFromSuperview();
    if (auto* d = m_delegate.get())
        d->didDismissWithButtonIndex(*this, index);
}

std::vector<std::shared_ptr<AlertOverlay>> AlertOverlay::visibleOverlays() {
    std::vector<std::shared_ptr<AlertOverlay>> out;
    for (auto& w : shownOverlays())
        if (auto s = w.lock(); s && s->m_visible)
            out.push_back(s);
    return out;
}

AlertView::AlertView(const std::string& title, const std::string& message,
                     AlertViewDelegate* delegate,
                     const std::optional<std::string>& cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles)
    : m_title(title), m_message(message) {
    setName("alertView");
    setDelegate(delegate);
    setCancelButtonTitle(cancelButtonTitle);
    for (auto& t : otherButtonTitles)
        addButtonWithTitle(t);
}

// Lays out from the top down, with y as the next free line. With no title and no message y ends at
// 18 + 10 = 28, so one row of buttons gives a box 28 + 44 = 72 high. Needs the bounds that show()
// sets beforehand, since the box is centred in them.
void AlertView::build() {
    const Rect b = bounds();
    m_box = std::make_shared<View>();
    m_box->setBackgroundColor(Color::withWhite(0.97, 1));
    m_box->setCornerRadius(8);
    double y = 18;
    auto addText = [&](const std::string& text, const Font& font, const std::string& name) {
        if (text.empty())
            return;
        auto label = std::make_shared<Label>();
        label->setName(name);
        label->setText(text);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        const Size s = label->sizeThatFits({kBoxWidth - 32, 0});
        label->setFrame({16, y, kBoxWidth - 32, s.height});
        m_box->addSubview(label);
        y += s.height + 6;
    };
    addText(m_title, Font::boldSystemFont(17), "alertTitle");
    addText(m_message, Font::systemFont(14), "alertMessage");
    y += 10;
    // Two buttons side by side (cancel on the left), otherwise one per row (cancel last).
    std::vector<int> order;
    for (int i = 0; i < int(m_titles.size()); ++i)
        if (i != m_cancelIndex)
            order.push_back(i);
    // With the cancel title at index 0, two titles give the order 0, 1 and three give 1, 2, 0.
    if (m_cancelIndex >= 0) {
        if (m_titles.size() == 2)
            order.insert(order.begin(), m_cancelIndex);
        else
            order.push_back(m_cancelIndex);
    }
    // Slots follow the title index, not the row, because show() passes the slot number on as the
    // clicked index. Each slot is filled below, as order holds every index once.
    m_buttons.assign(m_titles.size(), nullptr);
    const bool sideBySide = m_titles.size() == 2;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int index = order[n];
        auto button = std::make_shared<Button>();
        button->setTitle(m_titles[std::size_t(index)]);
        button->setTitleColor(Color::fromRGB(0, 122, 255));
        button->setTitleFont(index == m_cancelIndex ? Font::boldSystemFont(17)
                                                    : Font::systemFont(17));
        button->setBorder(0.5, Color::withWhite(0.8, 1));
        if (sideBySide)
            button->setFrame({kBoxWidth / 2 * double(n), y, kBoxWidth / 2, kButtonHeight});
        else
            button->setFrame({0, y + kButtonHeight * double(n), kBoxWidth, kButtonHeight});
        m_box->addSubview(button);
        m_buttons[std::size_t(index)] = button;
    }
    const double rows = sideBySide ? 1 : double(order.size());
    const double height = y + kButtonHeight * rows;
    m_box->setFrame({(b.width - kBoxWidth) / 2, (b.height - height) / 2, kBoxWidth, height});
    addSubview(m_box);
}

void AlertView::animateIn() {
    // The starting look is set outside the animation block, so the box goes from enlarged and
    // transparent to normal within 0.2 seconds.
    m_box->setTransformScale(1.2, 1.2);
    m_box->setAlpha(0);
    View::animate(0.2, [this] {
        m_box->resetTransform();
        m_box->setAlpha(1);
    });
}

} // namespace platform
