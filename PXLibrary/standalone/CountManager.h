#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <memory>
#include <string>

// Measures texts with a hidden text view and a hidden label in the window.
class CountManager final {
public:
    static CountManager& sharedInstance();

    // The height of the text laid out in the font at the width.
    double countHeightForText(const std::string& text, float withWidth,
                              const platform::Font& withFont);
    // The width of the text on one line in the font.
    double countWidthForText(const std::string& text, const platform::Font& withFont);

    const std::shared_ptr<platform::TextView>& countHeightText() const { return m_countHeightText; }
    const std::shared_ptr<platform::Label>& countWidthLabel() const { return m_countWidthLabel; }

    // Use the shared instance; the constructor adds the hidden views to the key window.
    CountManager();

private:
    std::shared_ptr<platform::TextView> m_countHeightText;
    std::shared_ptr<platform::Label> m_countWidthLabel;
};
