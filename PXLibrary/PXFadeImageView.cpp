/*
 * Connects a view to its PXImageFetcher and turns each outcome into a picture change and a report
 * to the delegate. A picture found at once is set without a fade through shownAtOnce; a downloaded
 * one comes through PXImage and show, which picks the fade. Setting a picture by hand withdraws
 * the running fetch first, so a late delivery cannot replace it.
 */
#include "PXLibrary/PXFadeImageView.h"

#include "PXLibrary/PXFader.h"

#include <utility>

PXFadeImageView::PXFadeImageView(const platform::Rect& frame) : platform::ImageView(frame) {}

PXFadeImageView::~PXFadeImageView() {
    m_fetcher.withdraw(m_key);
}

void PXFadeImageView::awakeFromNib() {
    m_animateShow = true;
}

void PXFadeImageView::fetchPXImage(const std::shared_ptr<PXImageOption>& option) {
    if (!option)
        return;
    m_option = option;
    m_loadFinished = false;
    // The handlers capture a bare this, so the view must withdraw the fetch before it goes away,
    // as the destructor does.
    m_fetcher.fetch(option, {
                                [this](const platform::Image& image) { shownAtOnce(image); },
                                [this](bool accepted) { asked(accepted); },
                                [this](const platform::Image& image, bool result) {
                                    PXImage(image, result, {});
                                },
                            });
}

void PXFadeImageView::shownAtOnce(const platform::Image& image) {
    // The delegate may drop the last outside reference to the view during report; keep holds the
    // view until the method returns. This needs a view owned by a shared_ptr.
    auto keep = shared_from_this();
    m_tmpImg.reset();
    platform::ImageView::setImage(image);
    m_loadFinished = true;
    m_option.reset();
    report(true);
}

void PXFadeImageView::asked(bool accepted) {
    auto keep = shared_from_this();
    m_option.reset();
    if (accepted)
        return; // the image manager delivers later
    m_loadFinished = true;
    report(false);
}

void PXFadeImageView::PXImage(const platform::Image& image, bool FetchResult, const std::any&) {
    auto keep = shared_from_this();
    report(FetchResult);
    if (!FetchResult)
        return;
    m_loadFinished = true;
    show(image, true);
}

void PXFadeImageView::report(bool finished) {
    if (auto* delegate = m_delegate.get())
        delegate->fetchPXImageFinished(finished);
}

void PXFadeImageView::setImage(const platform::Image& image, bool Animate) {
    m_fetcher.withdraw(m_key);
    m_option.reset();
    show(image, Animate);
}

void PXFadeImageView::show(const platform::Image& image, bool Animate) {
    // Forgetting the held picture makes a fade-out still under way find nothing to set when it
    // ends.
    m_tmpImg.reset();
    if (image.isNull() || !m_animateShow) {
        platform::ImageView::setImage(image);
        return;
    }
    if (this->image().isNull()) {
        // Capturing image by reference works because fadeIn calls the block before it returns.
        PXFader::fadeIn(shared_from_this(),
                        [this, &image] { platform::ImageView::setImage(image); });
        return;
    }
    if (!Animate) {
        platform::ImageView::setImage(image);
        return;
    }
    // The next picture waits in the member, not in the block, so a later change can replace it. If
    // B is fading in over A and C arrives before the switch, the first fade-out to end sets C and
    // the second finds m_tmpImg empty.
    m_tmpImg = image;
    PXFader::fadeOutAndIn(shared_from_this(), [this] {
        if (m_tmpImg) // else an overlapping change or a later picture is shown already
            platform::ImageView::setImage(*std::exchange(m_tmpImg, std::nullopt));
    });
}

void PXFadeImageView::cancel() {
    if (m_loadFinished)
        return;
    m_delegate = nullptr;
    m_fetcher.withdraw(m_key);
    m_option.reset();
}
