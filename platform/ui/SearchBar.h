#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class SearchBar;

class SearchBarDelegate : public DelegateAnchor {
public:
    virtual bool searchBarShouldBeginEditing(SearchBar& /*searchBar*/) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& /*searchBar*/) {}
    virtual bool searchBarShouldEndEditing(SearchBar& /*searchBar*/) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar& /*searchBar*/) {}
    // Every typed change of the text.
    virtual void textDidChange(SearchBar& /*searchBar*/, const std::string& /*searchText*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar& /*searchBar*/) {}
    virtual void searchBarCancelButtonClicked(SearchBar& /*searchBar*/) {}
};

// Kept for the keyboard the phone would show; the desktop keyboard types as it is.
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };

// A bar with a search field (placeholder, a magnifier, the return key as the search button) and
// a cancel button at its right end when asked for. The field and the cancel button are direct
// subviews of the bar.
class SearchBar final : public View {
public:
    static constexpr double kHeight = 44;

    explicit SearchBar(const Rect& frame = {});
    ~SearchBar() override;

    std::string text() const;
    // Sets the text without telling the delegate.
    void setText(const std::string& text);
    std::string placeholder() const;
    void setPlaceholder(const std::string& placeholder);

    SearchBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SearchBarDelegate* delegate) { m_delegate = delegate; }

    bool showsCancelButton() const { return m_showsCancel; }
    void setShowsCancelButton(bool shows, bool animated = false);
    // The cancel button's title colour.
    const Color& tintColor() const { return m_tintColor; }
    void setTintColor(const Color& color);
    TextAutocapitalizationType autocapitalizationType() const { return m_autocapitalization; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { m_autocapitalization = type; }
    // Keeps the width, takes the bar's standard height.
    void sizeToFit();

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    // As the user: the return key of the field (the keyboard's search button), the cancel button.
    void pressSearchButton();
    void pressCancelButton();

    // The driver's `type`: takes the keyboard and types the whole text.
    bool replaceTypedText(const std::string& text) override;

protected:
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    friend class SearchDisplayController;
    struct FieldDelegate;
    friend struct FieldDelegate;

    // The delegate, then the search display over the bar (or the other way round).
    void tell(const std::function<void(SearchBarDelegate&)>& call, bool displayFirst = false);
    void textChanged();

    std::shared_ptr<TextField> m_field;
    std::shared_ptr<Button> m_cancelButton;
    std::unique_ptr<FieldDelegate> m_fieldDelegate;
    DelegateRef<SearchBarDelegate> m_delegate;
    DelegateRef<SearchBarDelegate> m_display;
    bool m_showsCancel = false;
    Color m_tintColor = Color::fromRGB(0, 122, 255);
    TextAutocapitalizationType m_autocapitalization = TextAutocapitalizationType::Sentences;
};

} // namespace platform
