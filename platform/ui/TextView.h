#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class TextView;

class TextViewDelegate : public DelegateAnchor {
public:
    virtual bool textViewShouldBeginEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidBeginEditing(TextView& /*textView*/) {}
    virtual bool textViewShouldEndEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidEndEditing(TextView& /*textView*/) {}
    // A typed change ("\n" for the return key). False refuses it.
    virtual bool shouldChangeTextInRange(TextView& /*textView*/, TextRange /*range*/,
                                         const std::string& /*replacementText*/) {
        return true;
    }
    virtual void textViewDidChange(TextView& /*textView*/) {}
};

// Editable text in many lines that scrolls within the view. Typed changes go through the
// delegate, then textViewDidChange and textDidChangeNotification (object: the TextView*).
// Subviews sent to the back lie behind the text.
class TextView : public View, public TextInput {
public:
    static constexpr const char* textDidChangeNotification = "UITextViewTextDidChangeNotification";

    explicit TextView(const Rect& frame = {});
    ~TextView() override;

    const std::string& text() const { return m_text; }
    // Sets the text without asking the delegate.
    void setText(const std::string& text);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }

    TextViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TextViewDelegate* delegate) { m_delegate = delegate; }

    // The size of the laid-out text at the view's width, with 8 points above and below.
    Size contentSize() const;

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override { return m_editing; }

    // As the user: a change typed over range, through the delegate. Answers whether it was taken.
    bool typeText(TextRange range, const std::string& replacement);

    std::optional<std::string> displayedText() const override { return m_text; }
    // The driver's `type`: takes the keyboard, then replaces the whole text as typed.
    bool replaceTypedText(const std::string& text) override;

protected:
    void eraseTypedText() override;
    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    struct Impl;
    friend struct Impl;
    void applyTypedText(const std::string& text);
    // The text changed as typed: the delegate and the notification hear of it.
    void tellTypedChange();

    std::unique_ptr<Impl> m_impl;
    std::string m_text;
    Font m_font = Font::systemFont(12);
    Color m_textColor = Color::blackColor();
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_editable = true;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    DelegateRef<TextViewDelegate> m_delegate;
    bool m_editing = false;
};

} // namespace platform
