/*
 * Keeps a label behind the text and switches its alpha between 0 and 1. The setters only store a
 * value and ask for layout; the layout pass then builds the label on first need and brings its
 * font, colour, text and size up to date. A text change takes a shorter path through the
 * notification, which touches the alpha alone.
 */
#include "PXLibrary/UIPlaceHolderTextView.h"

UIPlaceHolderTextView::UIPlaceHolderTextView(const platform::Rect& frame)
    : platform::TextView(frame) {
    // Any text view's change; the handler looks at this one's text.
    m_textObservation = platform::NotificationCenter::defaultCenter().addObserver(
        platform::TextView::textDidChangeNotification,
        [this](const platform::Notification&) { textChanged(); });
}

void UIPlaceHolderTextView::setPlaceholder(const std::string& placeholder) {
    m_placeholder = placeholder;
    setNeedsLayout();
}

void UIPlaceHolderTextView::setPlaceholderColor(const platform::Color& color) {
    m_placeholderColor = color;
    setNeedsLayout();
}

void UIPlaceHolderTextView::layoutSubviews() {
    platform::TextView::layoutSubviews();
    refreshPlaceholder();
}

void UIPlaceHolderTextView::refreshPlaceholder() {
    if (m_placeholder.empty())
        return;
    const platform::Rect b = bounds();
    if (!m_placeHolderLabel) {
        m_placeHolderLabel =
            std::make_shared<platform::Label>(platform::Rect{8, 8, b.width - 16, 0});
        m_placeHolderLabel->setNumberOfLines(0);
        m_placeHolderLabel->setLineBreakMode(platform::LineBreakMode::WordWrap);
        m_placeHolderLabel->setBackgroundColor(platform::Color::clearColor());
        // Starts unseen, so a label built while the view already holds text stays hidden.
        m_placeHolderLabel->setAlpha(0);
        m_placeHolderLabel->setTag(kPlaceholderTag);
        m_placeHolderLabel->setName("placeHolderLabel");
        addSubview(m_placeHolderLabel);
        sendSubviewToBack(m_placeHolderLabel.get());
    }
    m_placeHolderLabel->setFont(font());
    m_placeHolderLabel->setTextColor(m_placeholderColor);
    m_placeHolderLabel->setText(m_placeholder);
    // Leaves the margin of 8 on both sides: a view 200 wide gives the placeholder 184 to wrap in.
    const platform::Size fits = m_placeHolderLabel->sizeThatFits({b.width - 16, 0});
    m_placeHolderLabel->setFrame({8, 8, fits.width, fits.height});
    if (text().empty())
        m_placeHolderLabel->setAlpha(1);
}

void UIPlaceHolderTextView::textChanged() {
    if (m_placeholder.empty() || !m_placeHolderLabel)
        return;
    m_placeHolderLabel->setAlpha(text().empty() ? 1 : 0);
}
