/*
 * Shows fetched or given pictures as the button's normal background. fetchPXImage gives m_fetcher
 * three callbacks, which report to the delegate and bring the picture in directly or through
 * PXImage and show. show decides between clearing, fading in, replacing at once and fading over,
 * with m_tmpImg holding the next picture during a fade-out.
 */
#include "PXLibrary/standalone/PXFadeButton.h"

#include "PXLibrary/PXFader.h"

#include <utility>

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
                                    // The delegate may drop the last outside reference to the
                                    // button; this one keeps it alive until the callback ends.
                                    auto keep = shared_from_this();
                                    // A fade-out still running then finds no held picture and
                                    // cannot cover this one.
                                    m_tmpImg.reset();
                                    showBackground(image, true);
                                    m_loadFinished = true;
                                    report(true);
                                },
                                [this](bool accepted) {
                                    auto keep = shared_from_this();
                                    // Only a refusal is reported here; an accepted fetch leaves
                                    // the report to the other callbacks.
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
    // The delegate hears the result before the background changes. On failure the old background
    // stays and m_loadFinished remains false.
    report(FetchResult);
    if (!FetchResult)
        return;
    m_loadFinished = true;
    show(image, true);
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
    // Withdrawn first, so that a fetch under way does not later replace the picture set here.
    m_fetcher.withdraw(m_key);
    show(image, Animate);
}

void PXFadeButton::show(const platform::Image& image, bool Animate) {
    m_tmpImg.reset();
    if (image.isNull()) {
        showBackground(image, false);
        return;
    }
    if (backgroundImageForState(platform::StateNormal).isNull()) {
        PXFader::fadeIn(shared_from_this(), [this, &image] { showBackground(image, true); });
        return;
    }
    if (!Animate) {
        showBackground(image, false);
        return;
    }
    // If B arrives while A is fading in, B overwrites A here; the first fade to reach its change
    // shows B and empties m_tmpImg, and the second finds nothing to do.
    m_tmpImg = image;
    PXFader::fadeOutAndIn(shared_from_this(), [this] {
        if (m_tmpImg) // else an overlapping change or a later picture is shown already
            showBackground(*std::exchange(m_tmpImg, std::nullopt), false);
    });
}

void PXFadeButton::cancel() {
    if (!m_loadFinished)
        m_fetcher.withdraw(m_key);
}
