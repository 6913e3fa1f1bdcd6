#pragma once

#include "platform/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <memory>
#include <string>

// A text view that shows a grey placeholder while it holds no text.
class UIPlaceHolderTextView final : public platform::TextView {
public:
    static constexpr int kPlaceholderTag = 999;

    explicit UIPlaceHolderTextView(const platform::Rect& frame = {});

    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    const platform::Color& placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const platform::Color& color);
    // Made once a placeholder is to be shown.
    const std::shared_ptr<platform::Label>& placeHolderLabel() const { return m_placeHolderLabel; }

protected:
    void layoutSubviews() override;

private:
    void textChanged();
    void refreshPlaceholder();

    std::string m_placeholder;
    platform::Color m_placeholderColor = platform::Color::lightGrayColor();
    std::shared_ptr<platform::Label> m_placeHolderLabel;
    platform::Observation m_textObservation;
};
