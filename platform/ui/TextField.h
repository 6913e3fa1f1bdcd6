#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextRange.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class TextField;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
// What the return key is labelled as; the key itself works the same.
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done };
// The kind of keyboard asked for; the desktop keyboard types anything.
enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};

class TextFieldDelegate : public DelegateAnchor {
public:
    virtual bool textFieldShouldBeginEditing(TextField& /*textField*/) { return true; }
    virtual void textFieldDidBeginEditing(TextField& /*textField*/) {}
    virtual bool textFieldShouldEndEditing(TextField& /*textField*/) { return true; }
    virtual void textFieldDidEndEditing(TextField& /*textField*/) {}
    // A typed change: range of the current text and what replaces it. False refuses it.
    virtual bool shouldChangeCharactersInRange(TextField& /*textField*/, TextRange /*range*/,
                                               const std::string& /*replacementString*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField& /*textField*/) { return true; }
    virtual bool textFieldShouldReturn(TextField& /*textField*/) { return true; }
};

// One line of editable text with a placeholder. Typed changes go through the delegate, then
// send EditingChanged and post textDidChangeNotification (object: the TextField*).
class TextField : public Control, public TextInput {
public:
    static constexpr const char* textDidChangeNotification = "UITextFieldTextDidChangeNotification";

    explicit TextField(const Rect& frame = {});
    ~TextField() override;

    std::string text() const;
    // Sets the text without asking the delegate.
    void setText(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);

    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle style);
    const Image& background() const { return m_background; }
    void setBackground(const Image& image);
    TextFieldViewMode clearButtonMode() const { return m_clearMode; }
    void setClearButtonMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& leftView() const { return m_leftView; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(TextFieldViewMode mode);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }

    TextFieldDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_editing; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override { return m_editing; }

    // As the user: a change of the text typed over range, through the delegate. Answers
    // whether it was taken.
    bool typeText(TextRange range, const std::string& replacement);
    // As the return key: asks the delegate, then sends EditingDidEndOnExit.
    void pressReturn();
    // As the clear button: asks the delegate, then empties the text as a typed change.
    void pressClear();

    // The text, in dots when secure; the placeholder when empty.
    std::optional<std::string> displayedText() const override;
    // The driver's `type`: takes the keyboard, then replaces the whole text as typed.
    bool replaceTypedText(const std::string& text) override;

protected:
    void eraseTypedText() override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void stateDidChange() override;
    void didMoveToWindow() override;

private:
    struct Impl;
    friend struct Impl;
    void applyTypedText(const std::string& text);
    // The text changed as typed: shown, then EditingChanged and the notification.
    void tellTypedChange();
    void updateEditor();
    bool isModeShown(TextFieldViewMode mode) const;

    std::unique_ptr<Impl> m_impl;
    std::string m_text;
    std::string m_placeholder;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::blackColor();
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_secure = false;
    TextBorderStyle m_borderStyle = TextBorderStyle::None;
    Image m_background;
    TextFieldViewMode m_clearMode = TextFieldViewMode::Never;
    std::shared_ptr<View> m_leftView;
    TextFieldViewMode m_leftViewMode = TextFieldViewMode::Never;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    DelegateRef<TextFieldDelegate> m_delegate;
    bool m_editing = false;
};

} // namespace platform
