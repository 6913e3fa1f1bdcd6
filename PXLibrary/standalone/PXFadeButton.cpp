#include "PXLibrary/standalone/PXFadeButton.h"

#include "PXLibrary/PXFader.h"

PXFadeButton::PXFadeButton(const platform::Rect& frame) : platform::Button(frame) {}

PXFadeButton::~PXFadeButton() {
    m_fetcher.withdraw(m_key);
}

void PXFadeButton::fetchPXImage(const std::shared_ptr<PXImageOption>& option) {
    if (!option)
        return;
    m_option = option;
    m_loadFinished = false;
    m_fetcher.fetch(option, {
                                [this](const platform::Image& image) {
                                    auto keep = shared_from_this();
                                    showBackground(image, true);
                                    m_loadFinished = true;
                                    report(true);
                                },
                                [this](bool accepted) {
                                    auto keep = shared_from_this();
                                    if (!accepted)
                                        report(false);
                                },
                                [this](const platform::Image& image, bool result) {
                                    PXImage(image, result, {});
                                },
                            });
}

void PXFadeButton::PXImage(const platform::Image& image, bool FetchResult, const std::any&) {
    auto keep = shared_from_this();
    report(FetchResult);
    if (!FetchResult)
        return;
    m_loadFinished = true;
    setImage(image, true);
}

void PXFadeButton::report(bool finished) {
    if (auto* delegate = m_delegate.get())
        delegate->fetchPXImageFinished(*this, finished);
}

void PXFadeButton::showBackground(const platform::Image& image, bool clearForeground) {
    setBackgroundImage(image, platform::StateNormal);
    if (clearForeground)
        platform::Button::setImage(platform::Image(), platform::StateNormal);
}

void PXFadeButton::setImage(const platform::Image& image, bool Animate) {
    if (backgroundImageForState(platform::StateNormal).isNull()) {
        PXFader::fadeIn(shared_from_this(), [this, &image] { showBackground(image, true); });
        return;
    }
    if (!Animate) {
        showBackground(image, false);
        return;
    }
    m_tmpImg = image;
    PXFader::fadeOutAndIn(shared_from_this(), [this] {
        if (m_tmpImg.isNull())
            return; // an overlapping change already set it
        showBackground(m_tmpImg, false);
        m_tmpImg = {};
    });
}

void PXFadeButton::cancel() {
    if (!m_loadFinished)
        m_fetcher.withdraw(m_key);
}
