/*
 * Measures text by putting it into real views and reading back the size they take. A hidden text
 * view gives heights and a hidden label gives widths; both are reused, so a call overwrites the
 * font and text left by the one before.
 */
#include "PXLibrary/standalone/CountManager.h"

#include "platform/ui/Window.h"

#include <mutex>

CountManager::CountManager()
    : m_countHeightText(std::make_shared<platform::TextView>(platform::Rect{0, 0, 300, 50})),
      m_countWidthLabel(std::make_shared<platform::Label>(platform::Rect{0, 0, 300, 50})) {
    m_countHeightText->setHidden(true);
    m_countWidthLabel->setHidden(true);
    if (auto* window = platform::Window::keyWindow()) {
        window->addSubview(m_countHeightText);
        window->addSubview(m_countWidthLabel);
    }
}

CountManager& CountManager::sharedInstance() {
    static std::mutex lock;
    static std::unique_ptr<CountManager> instance;
    // Covers only the making of the instance; the measuring calls change the shared views without
    // it.
    std::lock_guard guard(lock);
    if (!instance)
        instance = std::make_unique<CountManager>();
    return *instance;
}

double CountManager::countHeightForText(const std::string& text, float withWidth,
                                        const platform::Font& withFont) {
    m_countHeightText->setFont(withFont);
    const platform::Rect f = m_countHeightText->frame();
    // Only the width is replaced; the content height read below depends on it.
    m_countHeightText->setFrame({f.x, f.y, withWidth, f.height});
    m_countHeightText->setText(text);
    return m_countHeightText->contentSize().height;
}

double CountManager::countWidthForText(const std::string& text, const platform::Font& withFont) {
    m_countWidthLabel->setFont(withFont);
    m_countWidthLabel->setText(text);
    m_countWidthLabel->sizeToFit();
    return m_countWidthLabel->frame().width;
}
